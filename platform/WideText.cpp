/*
 * Converts between byte code pages and UTF-16 in two passes: the first call measures the result,
 * the second fills a string of that length.
 */
#include "WideText.h"

#include <windows.h>

namespace kuvella {

namespace {

std::wstring Widen(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  // A failed conversion, or one of nothing, gives an empty string rather than an error.
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

std::wstring WideFrom932(std::string_view cp932) { return Widen(932, cp932); }

std::wstring WideFromAnsi(std::string_view ansi) { return Widen(CP_ACP, ansi); }

std::string AnsiFromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // Null default-character arguments let the ANSI code page's own default character stand in for
  // anything it cannot hold.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

// IsDBCSLeadByte checks against the system's ANSI code page.
bool IsAnsiLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != 0; }

}  // namespace kuvella
