/*
 * Thin Win32 wrappers used by the settings window. They cover window text, read and written in the
 * ANSI code page, and check-box state through button messages. They also give a window's DPI, a
 * file-exists test, a way to start the system Notepad, and the wide open-file dialog. The
 * functions share no state except the cached GetDpiForWindow pointer in WindowDpi.
 */
#include "WinUtil.h"

#include <commdlg.h>

#include <iterator>

#include "Handles.h"
#include "SystemDll.h"

namespace kuvella {

std::string WindowTextOf(HWND h) {
  const int n = GetWindowTextLengthA(h);
  // The length is only a hint, so the buffer gets one more byte for the terminator, and the string
  // is then cut to what GetWindowTextA really copied, or to empty when it copied nothing.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  const int got = GetWindowTextA(h, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

void SetWindowTextIfChanged(HWND h, const std::string& text) {
  if (WindowTextOf(h) == text) return;
  SetWindowTextA(h, text.c_str());
}

bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetCheck(HWND button, bool checked) {
  SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int WindowDpi(HWND window) {
  using Fn = UINT(WINAPI*)(HWND);
  // Looked up once per process; where user32 lacks GetDpiForWindow the pointer stays null and
  // every call falls back to the screen DC.
  static const Fn getDpiForWindow = ProcOf<Fn>(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
  if (getDpiForWindow && window) {
    // A zero answer falls through to the system DPI below.
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  // Where the device gives no positive value, the standard 96 is returned.
  return dpi > 0 ? dpi : 96;
}

bool FileExistsA(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OpenInSystemNotepad(const std::string& path) {
  char folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryA(folder, sizeof folder);
  // Zero means failure, and a count of the buffer size or more is the size needed, so the folder
  // did not fit.
  if (n == 0 || n >= sizeof folder) return false;
  const std::string exe = std::string(folder) + "\\notepad.exe";
  // The quoted executable is repeated as argument zero, so the quoted path reaches Notepad as one
  // argument even with spaces in it.
  std::string command = "\"" + exe + "\" \"" + path + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESHOWWINDOW;
  start.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                      &start, &process)) {
    return false;
  }
  // Both handles are wrapped only to be closed on return; Notepad is not waited for.
  const UniqueHandle thread(process.hThread), owned(process.hProcess);
  return true;
}

std::optional<std::wstring> AskOpenFileName(const OpenFileRequest& request) {
  wchar_t file[MAX_PATH] = {};  // 260 characters
  // At most MAX_PATH - 1 characters are copied, so the zeroed array keeps its terminator.
  request.initialFile.copy(file, std::size(file) - 1);
  std::wstring filter = request.filter;
  // An appended '|' becomes the NUL that ends the last pattern, and the extra NUL ends the list:
  // "WAV (*.wav)|*.wav" becomes "WAV (*.wav)", NUL, "*.wav", NUL, NUL.
  filter += L'|';
  for (wchar_t& c : filter) {
    if (c == L'|') c = L'\0';
  }
  filter += L'\0';
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = request.owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = static_cast<DWORD>(std::size(file));
  ofn.lpstrTitle = request.title.c_str();
  ofn.lpstrDefExt = request.defaultExtension.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
  // The window is disabled for the dialog's lifetime and enabled again, then reactivated if
  // visible, whether the user chose a file or cancelled.
  if (request.modalFor) EnableWindow(request.modalFor, FALSE);
  const BOOL ok = GetOpenFileNameW(&ofn);
  if (request.modalFor) {
    EnableWindow(request.modalFor, TRUE);
    if (IsWindowVisible(request.modalFor)) SetActiveWindow(request.modalFor);
  }
  if (!ok) return std::nullopt;
  return std::wstring(file);
}

}  // namespace kuvella
