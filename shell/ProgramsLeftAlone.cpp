#include "ProgramsLeftAlone.h"

#include <cstring>

#include "LeaveAlone.h"
#include "WideText.h"

namespace kuvella {

namespace {

// The taskbar, the desktop and the notification area (Wine's stands alone) never count as
// the window the user was working in.
bool IsShellWindow(HWND h) {
  if (h == GetDesktopWindow() || h == GetShellWindow()) return true;
  char name[64] = {};
  GetClassNameA(h, name, sizeof name);
  for (const char* shell : {"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "NotifyIconOverflowWindow",
                            "Progman", "WorkerW", "__winex11_standalone_tray"}) {
    if (std::strcmp(name, shell) == 0) return true;
  }
  return false;
}

}  // namespace

bool TProgramsLeftAlone::IsLeftAlone(HWND h, const std::vector<std::string>& list) {
  // An empty list, the common case, asks the window's process nothing.
  return !list.empty() && Listed(ProgramPathOf(ProcessOf(h)), list);
}

bool TProgramsLeftAlone::Listed(const std::string& path, const std::vector<std::string>& list) {
  const auto system = [this](const std::string& name, const std::string& pattern) {
    return match_(name, pattern);
  };
  return !list.empty() && kuvella::IsLeftAlone(path, list, system, IsAnsiLeadByte);
}

void TProgramsLeftAlone::SawForeground(HWND h) {
  if (h == seen_) return;  // the same window as at the last look: nothing to ask
  seen_ = h;
  if (!h) return;
  const DWORD process = ProcessOf(h);
  if (process == 0 || process == GetCurrentProcessId()) return;
  if ((GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) != WS_CAPTION || IsShellWindow(h)) return;
  worked_ = h;
  workedProcess_ = process;
}

std::string TProgramsLeftAlone::ForegroundProgram() const {
  if (!worked_ || !IsWindow(worked_) || ProcessOf(worked_) != workedProcess_) return {};
  return ProgramFileName(ProgramPathOf(workedProcess_), IsAnsiLeadByte);
}

std::vector<std::string> TProgramsLeftAlone::VisiblePrograms() const {
  std::vector<std::string> names;
  for (const DWORD process : ProcessesOfVisibleWindows(GetCurrentProcessId())) {
    names.push_back(ProgramFileName(ProgramPathOf(process), IsAnsiLeadByte));
  }
  return SortedPrograms(std::move(names), IsAnsiLeadByte);
}

}  // namespace kuvella
