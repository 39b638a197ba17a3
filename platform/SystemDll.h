#pragma once
// DLLs come from the system folder only. Kuvella is unpacked wherever people like, often a
// Downloads folder, and Windows would otherwise look beside the executable first.
#include <windows.h>

#include "Handles.h"

namespace kuvella {

// Called first thing at start: every DLL loaded later, by us or by a system DLL on our
// behalf, is searched for in the system folder only.
void RestrictDllSearchToSystem();

// The system folder's copy of `name` ("winmm.dll"); empty when there is none.
UniqueModule LoadSystemDll(const char* name);

// An export of `module` as a function pointer of type Fn; nullptr when missing.
template <class Fn>
Fn ProcOf(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// comctl32 from the system folder with the up-down, tab, hot-key and standard classes registered.
// The classes live in the module: keep it loaded as long as any window may use them.
UniqueModule LoadCommonControls();

}  // namespace kuvella
