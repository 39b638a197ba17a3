#pragma once
// The notification-area icon: the record of each of its two looks, and the things done with
// it (add, show a look, a balloon, remove), all through one port so tests can watch them.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string>

namespace kuvella {

// What the shell sends the owner window for mouse events over the icon (lParam: the mouse
// message).
constexpr UINT kTrayCallbackMessage = WM_USER;
constexpr UINT kTrayIconId = 1;

// The shell's notification-icon record in its first form, wide: the tip in UTF-16, so that
// it reads right on every code page; nothing after szTip.
struct TNotifyIconData {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  WCHAR szTip[64];
};
static_assert(sizeof(TNotifyIconData) == NOTIFYICONDATAW_V1_SIZE);
#ifndef _WIN64
static_assert(sizeof(TNotifyIconData) == 152);
static_assert(offsetof(TNotifyIconData, hWnd) == 4 && offsetof(TNotifyIconData, uID) == 8 &&
              offsetof(TNotifyIconData, uFlags) == 12 &&
              offsetof(TNotifyIconData, uCallbackMessage) == 16 &&
              offsetof(TNotifyIconData, hIcon) == 20 && offsetof(TNotifyIconData, szTip) == 24);
#endif

// The notification area.
struct TrayPort {
  virtual ~TrayPort() = default;
  virtual BOOL Notify(DWORD message, TNotifyIconData& record) = 0;
  // A balloon from `owner`'s icon, with a warning sign.
  virtual BOOL Balloon(HWND owner, const std::wstring& title, const std::wstring& text) = 0;
};
struct ShellTray final : TrayPort {
  BOOL Notify(DWORD message, TNotifyIconData& record) override;
  BOOL Balloon(HWND owner, const std::wstring& title, const std::wstring& text) override;
};

// One look of the icon: icon and tip (one of Kuvella's own texts) on `owner`'s icon.
void FillTrayRecord(TNotifyIconData& record, HWND owner, HICON icon, const char* tipCp932);

class TTrayIcon {
 public:
  explicit TTrayIcon(TrayPort& port) : port_(port) {}
  void Add(TNotifyIconData& look) { port_.Notify(NIM_ADD, look); }
  void Show(TNotifyIconData& look) { port_.Notify(NIM_MODIFY, look); }
  void Balloon(HWND owner, const std::wstring& title, const std::wstring& text) {
    port_.Balloon(owner, title, text);
  }
  // Both looks name the same icon: the first delete removes it, the second finds none.
  void Remove(TNotifyIconData& active, TNotifyIconData& paused) {
    port_.Notify(NIM_DELETE, active);
    port_.Notify(NIM_DELETE, paused);
  }

 private:
  TrayPort& port_;
};

}  // namespace kuvella
