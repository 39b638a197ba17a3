#pragma once
// The Win32 side of the leave-alone list (its rules: LeaveAlone.h): whether a window's program
// is on it, asked by the desktop port once per judgment; the program the user was working in
// before reaching for the tray, for the menu's entry; and the programs of the visible windows,
// for the settings window's drop-down. Names are file names in the ANSI code page.
#include <windows.h>

#include <string>
#include <vector>

#include "ProgramNames.h"

namespace kuvella {

class TProgramsLeftAlone {
 public:
  // Whether the window's program matches an entry of `list`. An empty list asks nothing.
  bool IsLeftAlone(HWND h, const std::vector<std::string>& list);
  // Whether a program, by its executable's path or file name, matches an entry of `list`.
  bool Listed(const std::string& path, const std::vector<std::string>& list);

  // The window in the foreground at a tick or a tray click. It is remembered when it belongs
  // to another program and has a caption, and is neither the taskbar nor the desktop. No
  // program is asked its name here: only a window or process number is kept.
  void SawForeground(HWND h);
  // The file name of the program of the window remembered last; "" when there is none, when
  // that window is gone, or when its program cannot be told.
  std::string ForegroundProgram() const;

  // The file names of the programs of the visible windows, Kuvella's own left out, sorted
  // without case, each once.
  std::vector<std::string> VisiblePrograms() const;

 private:
  FileSpecMatch match_;
  HWND seen_ = nullptr;        // the foreground window of the last look
  HWND worked_ = nullptr;      // the last one that counted
  DWORD workedProcess_ = 0;
};

}  // namespace kuvella
