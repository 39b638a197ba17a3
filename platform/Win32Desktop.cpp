#include "Win32Desktop.h"

#include "SystemDll.h"
#include "WinUtil.h"

namespace kuvella {

namespace {

constexpr DWORD kDwmExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD kDwmCloaked = 14;             // DWMWA_CLOAKED
constexpr int kEffectiveDpi = 0;              // MDT_EFFECTIVE_DPI
// A walk of the Z order ends here at the latest, should windows keep coming and going.
constexpr int kLongestWalk = 1 << 16;

Rect FromRECT(const RECT& r) {
  return Rect{static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
              static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)};
}

HMENU ToHmenu(Hmenu m) { return reinterpret_cast<HMENU>(m); }
Hmenu FromHmenu(HMENU m) { return reinterpret_cast<Hmenu>(m); }

BOOL CALLBACK CollectDisplay(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) {
    reinterpret_cast<std::vector<Rect>*>(param)->push_back(FromRECT(info.rcMonitor));
  }
  return TRUE;
}

}  // namespace

Win32Desktop::Win32Desktop() : dwm_(LoadSystemDll("dwmapi.dll")) {
  // Loaded at run time: the compositor's answers are a refinement, not a requirement.
  dwmGetWindowAttribute_ = ProcOf<DwmGetWindowAttributeFn>(dwm_.get(), "DwmGetWindowAttribute");
}

Hwnd Win32Desktop::topWindow(Hwnd parent) { return FromHwnd(GetTopWindow(ToHwnd(parent))); }
Hwnd Win32Desktop::nextWindow(Hwnd h) { return FromHwnd(GetWindow(ToHwnd(h), GW_HWNDNEXT)); }
bool Win32Desktop::isVisible(Hwnd h) { return IsWindowVisible(ToHwnd(h)) != 0; }

std::optional<Rect> Win32Desktop::windowRect(Hwnd h) {
  RECT r{};
  if (!GetWindowRect(ToHwnd(h), &r)) return std::nullopt;
  return FromRECT(r);
}

std::string Win32Desktop::windowText(Hwnd h) { return requests_.Title(ToHwnd(h)); }

Hmenu Win32Desktop::menuBar(Hwnd h) { return FromHmenu(GetMenu(ToHwnd(h))); }
int Win32Desktop::menuItemCount(Hmenu m) { return GetMenuItemCount(ToHmenu(m)); }

std::string Win32Desktop::menuItemText(Hmenu m, int pos) {
  char buffer[256] = {};
  GetMenuStringA(ToHmenu(m), static_cast<UINT>(pos), buffer, sizeof buffer, MF_BYPOSITION);
  buffer[sizeof buffer - 1] = '\0';  // Wine fills all 256 bytes of a long item, with no NUL
  return std::string(buffer);
}

Hmenu Win32Desktop::subMenu(Hmenu m, int pos) { return FromHmenu(GetSubMenu(ToHmenu(m), pos)); }
Hwnd Win32Desktop::foregroundWindow() {
  lastForeground_ = GetForegroundWindow();
  return FromHwnd(lastForeground_);
}

Size Win32Desktop::screenSize() {
  return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Desktop::moveWindow(Hwnd h, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) {
  requests_.Place(ToHwnd(h), x, y, width, height);
}

Movability Win32Desktop::movability(Hwnd h) {
  // The list first: a program left alone is not probed at all. Neither question waits on the
  // window's thread beyond the probe's bound.
  if (leftAlone_ && leftAlone_(ToHwnd(h))) return Movability::LeftAlone;
  return requests_.Answers(ToHwnd(h)) ? Movability::Movable : Movability::NotAnswering;
}

std::optional<Rect> Win32Desktop::givenRect(Hwnd h) {
  // The request went to the thread ahead of the probe, and Wine's thread takes them in that
  // order. Where a system answers the probe first, the size lands a moment later, and the
  // rest test judges it as a place of its own.
  if (!requests_.Answers(ToHwnd(h))) return std::nullopt;
  return windowRect(h);
}

std::optional<Rect> Win32Desktop::visibleFrame(Hwnd h) {
  if (!dwmGetWindowAttribute_) return std::nullopt;
  RECT r{};
  if (FAILED(dwmGetWindowAttribute_(ToHwnd(h), kDwmExtendedFrameBounds, &r, sizeof r))) {
    return std::nullopt;
  }
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  return FromRECT(r);
}

bool Win32Desktop::isCloaked(Hwnd h) {
  if (!dwmGetWindowAttribute_) return false;
  DWORD cloaked = 0;
  if (FAILED(dwmGetWindowAttribute_(ToHwnd(h), kDwmCloaked, &cloaked, sizeof cloaked))) return false;
  return cloaked != 0;
}

std::vector<Rect> Win32Desktop::otherDisplays() {
  std::vector<Rect> displays;
  if (GetSystemMetrics(SM_CMONITORS) > 1) {
    EnumDisplayMonitors(nullptr, nullptr, CollectDisplay, reinterpret_cast<LPARAM>(&displays));
  }
  return displays;
}

WindowShow Win32Desktop::showState(Hwnd h) {
  if (IsIconic(ToHwnd(h))) return WindowShow::Minimized;
  if (IsZoomed(ToHwnd(h))) return WindowShow::Maximized;
  return WindowShow::Normal;
}

bool Win32Desktop::hasSizingBorder(Hwnd h) {
  return (GetWindowLongA(ToHwnd(h), GWL_STYLE) & WS_THICKFRAME) != 0;
}

bool Win32Desktop::inMoveSizeLoop(Hwnd h) {
  const DWORD thread = GetWindowThreadProcessId(ToHwnd(h), nullptr);
  if (thread == 0) return false;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

bool Win32Desktop::primaryButtonDown() {
  // The asynchronous state: the button as it is now, not as this thread's queue last saw it.
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return GetAsyncKeyState(primary) < 0;
}

bool Win32Desktop::shiftDown() { return GetAsyncKeyState(VK_SHIFT) < 0; }

Sight Win32Desktop::sight(Hwnd h) {
  const HWND w = ToHwnd(h);
  if (!IsWindowVisible(w)) return Sight::Hidden;
  const LONG ex = GetWindowLongA(w, GWL_EXSTYLE);
  if ((ex & WS_EX_LAYERED) && (ex & WS_EX_TRANSPARENT)) return Sight::ClickThrough;
  if (ex & WS_EX_NOACTIVATE) return Sight::NeverActive;
  if (isCloaked(h)) return Sight::Cloaked;  // last: the compositor's answer costs the most
  return Sight::Seen;
}

std::vector<int> Win32Desktop::zPlaces(const std::vector<Hwnd>& windows) {
  // A walk from the top, ended once every window asked about has been met: a judgment asks
  // about a few windows, and mostly about the higher ones.
  std::vector<int> places(windows.size(), -1);
  std::size_t found = 0;
  HWND w = GetTopWindow(nullptr);
  for (int place = 0; w && place < kLongestWalk && found < windows.size(); ++place) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (windows[i] == FromHwnd(w)) {
        places[i] = place;
        ++found;
      }
    }
    w = GetWindow(w, GW_HWNDNEXT);
  }
  return places;
}

int Win32Desktop::displayDpi(Hwnd h) {
  // The display's scale, whatever the window's own DPI awareness: Windows answers 96 for a
  // window that is not DPI aware and scales it up on a 150 % display all the same.
  if (!shcoreTried_) {
    shcoreTried_ = true;
    shcore_ = LoadSystemDll("shcore.dll");
    getDpiForMonitor_ = ProcOf<GetDpiForMonitorFn>(shcore_.get(), "GetDpiForMonitor");
  }
  if (getDpiForMonitor_) {
    UINT x = 0, y = 0;
    const HMONITOR display = MonitorFromWindow(ToHwnd(h), MONITOR_DEFAULTTONEAREST);
    if (display && SUCCEEDED(getDpiForMonitor_(display, kEffectiveDpi, &x, &y)) && y > 0) {
      return static_cast<int>(y);
    }
  }
  return WindowDpi(ToHwnd(h));  // Windows before 8.1: one DPI for every display
}

}  // namespace kuvella
