/*
 * Finds the program behind a window: window to process id, then process id to executable path
 * through a handle with limited query rights, closed on return. Also collects the owning processes
 * of visible windows and matches file names against patterns.
 */
#include "ProgramNames.h"

#include <algorithm>

#include "SystemDll.h"

namespace kuvella {

DWORD ProcessOf(HWND h) {
  DWORD process = 0;
  if (!h || !GetWindowThreadProcessId(h, &process)) return 0;
  return process;
}

std::string ProgramPathOf(DWORD process) {
  if (process == 0) return {};
  const UniqueKernelHandle p(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  if (!p) return {};
  char path[MAX_PATH * 2] = {};
  // sizeof path is a count of chars; on success the call sets size to the chars written, without
  // the NUL, so the string holds just the path.
  DWORD size = sizeof path;
  if (!QueryFullProcessImageNameA(p.get(), 0, path, &size)) return {};
  return std::string(path, size);
}

namespace {

struct VisibleSearch {
  DWORD except;
  std::vector<DWORD> processes;
};

BOOL CALLBACK CollectVisible(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<VisibleSearch*>(param);
  RECT r{};
  // Hidden windows and windows with no area are skipped; returning TRUE keeps the enumeration
  // going.
  if (!IsWindowVisible(h) || !GetWindowRect(h, &r) || r.right <= r.left || r.bottom <= r.top) {
    return TRUE;
  }
  const DWORD process = ProcessOf(h);
  // The linear search keeps each process once, at the place of its first window met.
  if (process != 0 && process != s->except &&
      std::find(s->processes.begin(), s->processes.end(), process) == s->processes.end()) {
    s->processes.push_back(process);
  }
  return TRUE;
}

}  // namespace

std::vector<DWORD> ProcessesOfVisibleWindows(DWORD except) {
  VisibleSearch search{except, {}};
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&search));
  return search.processes;
}

bool FileSpecMatch::operator()(const std::string& name, const std::string& pattern) {
  if (!loaded_) {
    // Set before the load, so a failed load is not tried again; match_ then stays null and every
    // match is false.
    loaded_ = true;
    shlwapi_ = LoadSystemDll("shlwapi.dll");
    match_ = ProcOf<MatchFn>(shlwapi_.get(), "PathMatchSpecA");
  }
  return match_ && match_(name.c_str(), pattern.c_str());
}

}  // namespace kuvella
