#pragma once
// The programs behind windows: the executable's path of a window's process, asked with the
// least access that answers (so that an elevated program answers too), the processes of the
// visible windows, and the system's file-name pattern match.
#include <windows.h>

#include <string>
#include <vector>

#include "Handles.h"

namespace kuvella {

// The process that made the window; 0 for none.
DWORD ProcessOf(HWND h);
// The full path of the process's executable, in the ANSI code page; "" when it cannot be told.
std::string ProgramPathOf(DWORD process);

// The processes of the visible top-level windows that have an area, each once, in the order
// their windows lie from the top, `except`'s left out.
std::vector<DWORD> ProcessesOfVisibleWindows(DWORD except);

// PathMatchSpecA: whether a file name matches a pattern of "*" and "?", without case, as a file
// dialog's filter matches it. shlwapi is loaded from the system folder at the first match; where
// it cannot be, nothing matches.
class FileSpecMatch {
 public:
  FileSpecMatch() = default;
  FileSpecMatch(const FileSpecMatch&) = delete;
  FileSpecMatch& operator=(const FileSpecMatch&) = delete;
  bool operator()(const std::string& name, const std::string& pattern);

 private:
  using MatchFn = BOOL(WINAPI*)(LPCSTR, LPCSTR);
  UniqueModule shlwapi_;
  MatchFn match_ = nullptr;
  bool loaded_ = false;
};

}  // namespace kuvella
