#pragma once
// Texts between UTF-16 and the system's ANSI code page, for tests that run under any code
// page. Header-only: the in-process and the end-to-end tests both use it.
#include <windows.h>

#include <string>

namespace testtext {

inline std::string ToAnsi(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), n, nullptr, nullptr);
  return ansi;
}

inline std::wstring FromAnsi(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), n);
  return wide;
}

// A word beyond ASCII that the ANSI code page holds exactly. Its last character ends in a byte
// that a code page 932 walk would take for a lead byte (1252: "Café", 65001: "Café-字"), or,
// under 932, in a trail byte that is a backslash ("表示-表"). Empty when the code page holds
// none of them.
inline std::wstring LocalWord() {
  static const wchar_t* const kCandidates[] = {L"Café-字", L"Café", L"表示-表"};
  for (const wchar_t* word : kCandidates) {
    if (FromAnsi(ToAnsi(word)) == word) return word;
  }
  return {};
}

}  // namespace testtext
