#pragma once
// Small Win32 helpers that know nothing of Kuvella: control text and check state, a window's
// DPI, the file test, and the open-file dialog.
#include <windows.h>

#include <optional>
#include <string>

namespace kuvella {

// The text of a window or control, in the ANSI code page.
std::string WindowTextOf(HWND h);
// Sets the text only when it differs, so that the same bytes raise no change event.
void SetWindowTextIfChanged(HWND h, const std::string& text);

bool IsChecked(HWND button);
void SetCheck(HWND button, bool checked);

// The DPI of the display the window is on (the system's where Windows cannot tell).
int WindowDpi(HWND window);

// True for an existing file, false for a directory or a missing path.
bool FileExistsA(const std::string& path);

// Opens the file in notepad.exe from the system folder; false when it cannot be started.
bool OpenInSystemNotepad(const std::string& path);

// The open-file dialog, wide so that its texts read right on every code page.
struct OpenFileRequest {
  HWND owner = nullptr;
  HWND modalFor = nullptr;  // disabled while the dialog is up: modal for the whole program
  std::wstring title;
  std::wstring filter;  // "name|pattern" pairs, separated by '|'
  std::wstring defaultExtension;
  std::wstring initialFile;
};
// The file chosen, or nullopt when the user cancels. Paths of up to MAX_PATH - 1 characters.
std::optional<std::wstring> AskOpenFileName(const OpenFileRequest& request);

}  // namespace kuvella
