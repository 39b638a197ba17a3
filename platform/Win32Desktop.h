#pragma once
// The engine's port on the real window manager (user32, dwmapi). What has to be answered by
// a window's own thread goes through WindowRequests, which never waits on it for long.
#include <windows.h>

#include <functional>

#include "Desktop.h"
#include "Handles.h"
#include "WindowRequests.h"

namespace kuvella {

class Win32Desktop final : public Desktop {
 public:
  Win32Desktop();

  Hwnd topWindow(Hwnd parent) override;
  Hwnd nextWindow(Hwnd h) override;
  bool isVisible(Hwnd h) override;
  std::optional<Rect> windowRect(Hwnd h) override;
  std::string windowText(Hwnd h) override;
  Hmenu menuBar(Hwnd h) override;
  int menuItemCount(Hmenu m) override;
  std::string menuItemText(Hmenu m, int pos) override;
  Hmenu subMenu(Hmenu m, int pos) override;
  Hwnd foregroundWindow() override;
  // The foreground window as the last tick asked it: the shell notes it without asking again.
  HWND LastForeground() const { return lastForeground_; }
  Size screenSize() override;
  void moveWindow(Hwnd h, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height) override;
  std::optional<Rect> visibleFrame(Hwnd h) override;
  bool isCloaked(Hwnd h) override;
  std::vector<Rect> otherDisplays() override;
  WindowShow showState(Hwnd h) override;
  bool hasSizingBorder(Hwnd h) override;
  bool inMoveSizeLoop(Hwnd h) override;
  bool primaryButtonDown() override;
  bool shiftDown() override;
  Movability movability(Hwnd h) override;
  std::optional<Rect> givenRect(Hwnd h) override;

  // Who tells whether a window's program is on the user's leave-alone list; none: no program is.
  void SetLeftAloneTest(std::function<bool(HWND)> test) { leftAlone_ = std::move(test); }
  Sight sight(Hwnd h) override;
  std::vector<int> zPlaces(const std::vector<Hwnd>& windows) override;
  int displayDpi(Hwnd h) override;

 private:
  WindowRequests requests_;
  using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  UniqueModule dwm_;
  DwmGetWindowAttributeFn dwmGetWindowAttribute_ = nullptr;
  std::function<bool(HWND)> leftAlone_;
  HWND lastForeground_ = nullptr;
  // Loaded at the first judgment: a resting Kuvella does not need it.
  bool shcoreTried_ = false;
  UniqueModule shcore_;
  GetDpiForMonitorFn getDpiForMonitor_ = nullptr;
};

}  // namespace kuvella
