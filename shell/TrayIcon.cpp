#include "TrayIcon.h"

#include <shellapi.h>

#include <string>

#include "WideText.h"

namespace kuvella {

BOOL ShellTray::Notify(DWORD message, TNotifyIconData& record) {
  return Shell_NotifyIconW(message, reinterpret_cast<PNOTIFYICONDATAW>(&record));
}

void FillTrayRecord(TNotifyIconData& record, HWND owner, HICON icon, const char* tipCp932) {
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
