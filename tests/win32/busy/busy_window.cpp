// A program whose window thread stops answering right after it has placed its window, like an
// application that busies that thread with work at once. The end-to-end tests start it with
// its window's first rectangle and how long it stays busy, and post it what to do:
//   kPlace               put the window there, on top and in the foreground;
//   kPlaceAndSleep       the same, then stay busy;
//   kPlaceThenSleepOnce  the same, then stay busy as soon as another program asks anything of
//                        the window: it answers a quick probe first, so the move that follows
//                        the probe finds it busy.
// Its title tells the tests where it is: "ready", "asleep", "awake".
#include <windows.h>

#include <cstdlib>

namespace {

enum : UINT { kPlace = WM_APP + 1, kPlaceAndSleep, kPlaceThenSleepOnce };

DWORD sleepMs = 10000;
bool placing = false;  // our own moves are not another program's
bool armed = false;

RECT Unpack(WPARAM wp, LPARAM lp) {
  return RECT{static_cast<short>(LOWORD(wp)), static_cast<short>(HIWORD(wp)),
              static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

void Place(HWND h, const RECT& r) {
  placing = true;
  SetWindowPos(h, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  SetForegroundWindow(h);
  placing = false;
}

void StayBusy(HWND h) {
  armed = false;
  SetWindowTextA(h, "asleep");
  Sleep(sleepMs);
  SetWindowTextA(h, "awake");
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kPlace:
    case kPlaceAndSleep:
    case kPlaceThenSleepOnce:
      Place(h, Unpack(wp, lp));
      if (msg == kPlaceAndSleep) StayBusy(h);
      armed = msg == kPlaceThenSleepOnce;
      return 0;
    case WM_NULL:
      // A probe from another program: answered at once, and then the thread is busy.
      if (armed && InSendMessage()) {
        ReplyMessage(0);
        StayBusy(h);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGING: {
      // A move by another program that asked nothing first: busy before it is carried out.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if (armed && !placing && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        StayBusy(h);
      }
      break;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int left = 300, top = 300, right = 700, bottom = 600;
  if (__argc >= 6) {
    left = std::atoi(__argv[1]);
    top = std::atoi(__argv[2]);
    right = std::atoi(__argv[3]);
    bottom = std::atoi(__argv[4]);
    sleepMs = static_cast<DWORD>(std::atoi(__argv[5]));
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "KuvellaBusyWindow";
  if (!RegisterClassA(&wc)) return 1;
  HWND h = CreateWindowExA(0, wc.lpszClassName, "ready", WS_OVERLAPPEDWINDOW, left, top,
                           right - left, bottom - top, nullptr, nullptr, instance, nullptr);
  if (!h) return 1;
  Place(h, RECT{left, top, right, bottom});
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
