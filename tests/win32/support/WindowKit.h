#pragma once
// What both Win32 suites need of the window system: windows of their own, files, finding a
// window by class, and reading a standard message box. The in-process suite and the
// end-to-end suite link it alike.
#include <windows.h>

#include <string>

namespace testkit {

// A window of a plain class of this process (DefWindowProc); nullptr when creation fails.
HWND CreateTestWindow(const char* title, const RECT& r, DWORD style, DWORD exStyle = 0,
                      HWND parent = nullptr, HMENU menu = nullptr);

std::string ClassOf(HWND h);
// A visible window of that class among the thread's top-level windows.
HWND VisibleWindowOfClass(DWORD thread, const char* cls);
std::wstring WideCaptionOf(HWND h);  // GetWindowTextW: the caption the window system holds

// Waits for one WM_TIMER of the given id to the owner; other ticks are taken and dropped.
bool WaitForTick(HWND owner, UINT_PTR id, DWORD timeoutMs);

// The whole file, made anew. False when it cannot be created or written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// A standard message box: the Static (id 0xFFFF) holding its text, and its visible buttons.
std::string MessageBoxText(HWND box);
std::wstring MessageBoxWideText(HWND box);
int MessageBoxButtons(HWND box);

}  // namespace testkit
