/*
 * ShellTray hands icon records straight to Shell_NotifyIconW. TNotifyIconData has the wide
 * first-form layout, so a pointer to it can pass as PNOTIFYICONDATAW. A balloon uses a separate
 * second-form record that names the same icon id.
 */
#include "TrayIcon.h"

#include <shellapi.h>

#include <string>

#include "WideText.h"

namespace kuvella {

BOOL ShellTray::Notify(DWORD message, TNotifyIconData& record) {
  return Shell_NotifyIconW(message, reinterpret_cast<PNOTIFYICONDATAW>(&record));
}

BOOL ShellTray::Balloon(HWND owner, const std::wstring& title, const std::wstring& text) {
  // The record's second form is the first that carries a balloon; Windows 7 takes it.
  NOTIFYICONDATAW record{};
  record.cbSize = NOTIFYICONDATAW_V2_SIZE;
  record.hWnd = owner;
  record.uID = kTrayIconId;
  record.uFlags = NIF_INFO;
  record.uTimeout = 10000;
  record.dwInfoFlags = NIIF_WARNING;
  title.copy(record.szInfoTitle, std::size(record.szInfoTitle) - 1);
  text.copy(record.szInfo, std::size(record.szInfo) - 1);
  return Shell_NotifyIconW(NIM_MODIFY, &record);
}

void FillTrayRecord(TNotifyIconData& record, HWND owner, HICON icon, const char* tipCp932) {
  // The reset leaves the tip's last character zero; cbSize is the first-form size the header
  // asserts.
  record = {};
  record.cbSize = sizeof record;
  record.hWnd = owner;
  record.uID = kTrayIconId;
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = kTrayCallbackMessage;
  record.hIcon = icon;
  WideFrom932(tipCp932).copy(record.szTip, std::size(record.szTip) - 1);
}

}  // namespace kuvella
