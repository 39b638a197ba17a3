// A DLL an attacker could drop beside kuvella.exe, built once as dwmapi.dll and once as
// winmm.dll. Loading it leaves "<name>.loaded" in its own folder; it exports what Kuvella
// would call, so a program that loads it still runs.
// Lean: windows.h would otherwise declare the real sndPlaySoundA as an import.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

namespace {

void LeaveMarker(HINSTANCE self) {
  char path[MAX_PATH + 8] = {};
  const DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  std::strcat(path, ".loaded");
  HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) LeaveMarker(self);
  return TRUE;
}

__declspec(dllexport) HRESULT WINAPI DwmGetWindowAttribute(HWND, DWORD, PVOID, DWORD) {
  return E_NOTIMPL;
}

__declspec(dllexport) BOOL WINAPI sndPlaySoundA(LPCSTR, UINT) { return TRUE; }

}  // extern "C"
