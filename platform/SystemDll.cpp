#include "SystemDll.h"

#include <commctrl.h>

#include <string>

namespace kuvella {

void RestrictDllSearchToSystem() {
  // Windows 7 without its 2011 loader update lacks it; there at least the current folder goes.
  using Fn = BOOL(WINAPI*)(DWORD);
  if (auto set = ProcOf<Fn>(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")) {
    if (set(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  }
  SetDllDirectoryA("");
}

UniqueModule LoadSystemDll(const char* name) {
  if (HMODULE m = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return UniqueModule(m);
  // A loader that does not know the flag refuses it; a full path then says where to look.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return UniqueModule();
  char folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryA(folder, sizeof folder);
  if (n == 0 || n >= sizeof folder) return UniqueModule();
  const std::string path = std::string(folder) + "\\" + name;
  return UniqueModule(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

UniqueModule LoadCommonControls() {
  UniqueModule comctl = LoadSystemDll("comctl32.dll");
  using Fn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  if (auto init = ProcOf<Fn>(comctl.get(), "InitCommonControlsEx")) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_TAB_CLASSES |
                                                       ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES};
    init(&controls);
  }
  return comctl;
}

}  // namespace kuvella
