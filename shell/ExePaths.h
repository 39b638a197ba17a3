#pragma once
// Where the running executable is, and the files Kuvella keeps beside it.
#include <string>

namespace kuvella {

// The running module's full path, in the ANSI code page.
std::string ModuleFileName();
// The same in UTF-16, whatever characters it holds: the path Windows is told to start.
std::wstring ModuleFileNameWide();
// Its directory and its settings file, found by walking the path in the characters of the
// ANSI code page it is in.
std::string ModuleDirectory();
std::string SettingsFilePath();

}  // namespace kuvella
