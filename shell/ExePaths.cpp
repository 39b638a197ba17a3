/*
 * Gets the running executable's path from the system in ANSI and in UTF-16, and derives its
 * directory and settings-file path from the ANSI path, walked with the ANSI lead-byte rule.
 */
#include "ExePaths.h"

#include <windows.h>

#include "TextRules.h"
#include "WideText.h"

namespace kuvella {

std::string ModuleFileName() {
  char buffer[MAX_PATH + 1] = {};  // 261 characters
  const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  // When the path fills the buffer, n equals its size, so the copy stops one character short and
  // stays inside the array.
  return std::string(buffer, n < sizeof buffer ? n : sizeof buffer - 1);
}

std::wstring ModuleFileNameWide() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
  return std::wstring(buffer, n <= MAX_PATH ? n : MAX_PATH);
}

std::string ModuleDirectory() { return ExeDirectory(ModuleFileName(), IsAnsiLeadByte); }

std::string SettingsFilePath() { return IniPathFor(ModuleFileName(), IsAnsiLeadByte); }

}  // namespace kuvella
