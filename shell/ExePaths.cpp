#include "ExePaths.h"

#include <windows.h>

#include "TextRules.h"
#include "WideText.h"

namespace kuvella {

std::string ModuleFileName() {
  char buffer[MAX_PATH + 1] = {};  // 261 characters
  const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, n < sizeof buffer ? n : sizeof buffer - 1);
}

std::wstring ModuleFileNameWide() {
  // Long paths too: a folder deep enough may exceed MAX_PATH.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string ModuleDirectory() { return ExeDirectory(ModuleFileName(), IsAnsiLeadByte); }

std::string SettingsFilePath() { return IniPathFor(ModuleFileName(), IsAnsiLeadByte); }

}  // namespace kuvella
