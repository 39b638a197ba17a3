// What Win32Desktop asks of a window's own thread, against windows of another thread of this
// process: a thread that sleeps is never waited on, and one that answers takes the move and
// gives what it took.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "Handles.h"
#include "Win32Desktop.h"
#include "WinList.h"
#include "WindowKit.h"

namespace kuvella {
namespace {

constexpr DWORD kBound = 10000;  // ends a test that hangs; never reached when it passes
constexpr UINT kSleepMessage = WM_APP + 1;

bool WaitFor(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > kBound) return done();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

Rect RectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return Rect{r.left, r.top, r.right, r.bottom};
}

// A window whose thread is not the test's. It takes its messages until told to sleep, then
// sleeps until woken. Its sizing border makes the system ask it for its size limits: it takes
// no size beyond `largest` (0: no limit).
class ThreadWindow {
 public:
  ThreadWindow(const char* title, const RECT& r, SIZE largest = {0, 0})
      : wake_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), largest_(largest) {
    thread_ = std::thread([this, title, r] { Run(title, r); });
    EXPECT_TRUE(WaitFor([&] { return hwnd_.load() != nullptr; })) << "no window";
  }
  ~ThreadWindow() {
    Wake();
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    thread_.join();
    CloseHandle(wake_);
  }
  ThreadWindow(const ThreadWindow&) = delete;
  ThreadWindow& operator=(const ThreadWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  Hwnd handle() const { return FromHwnd(hwnd_); }
  void Sleep() {
    PostMessageA(hwnd_, kSleepMessage, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return asleep_.load(); })) << "it did not go to sleep";
  }
  void Wake() { SetEvent(wake_); }
  bool Asleep() const { return asleep_.load(); }

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<ThreadWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self != nullptr) {
      if (msg == kSleepMessage) {
        self->asleep_ = true;
        WaitForSingleObject(self->wake_, kBound);
        self->asleep_ = false;
        return 0;
      }
      if (msg == WM_GETMINMAXINFO && self->largest_.cx > 0) {
        reinterpret_cast<MINMAXINFO*>(lp)->ptMaxTrackSize = POINT{self->largest_.cx, self->largest_.cy};
        return 0;
      }
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(h, msg, wp, lp);
  }

  void Run(const char* title, const RECT& r) {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "KuvellaThreadWindow";
      return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "KuvellaThreadWindow", title,
                             WS_POPUP | WS_THICKFRAME | WS_VISIBLE,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    hwnd_ = h;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  }

  HANDLE wake_;
  SIZE largest_;
  std::atomic<HWND> hwnd_{nullptr};
  std::atomic<bool> asleep_{false};
  std::thread thread_;
};

TEST(WindowRequests, AThreadThatSleepsIsNeverWaitedOn) {
  Win32Desktop desktop;
  ThreadWindow w("Kuvella sleeper", {300, 300, 500, 450});
  const Rect placed = RectOf(w.hwnd());
  w.Sleep();

  EXPECT_EQ(desktop.movability(w.handle()), Movability::NotAnswering);
  desktop.moveWindow(w.handle(), 10, 20, 300, 200);
  EXPECT_EQ(desktop.givenRect(w.handle()), std::nullopt);
  EXPECT_EQ(desktop.windowText(w.handle()), "");
  TStringList list;
  RefreshWindowList(list, desktop);
  EXPECT_EQ(desktop.windowRect(w.handle()), placed);
  EXPECT_TRUE(w.Asleep()) << "a call waited until the thread woke";

  // Awake, it takes the move it was asked for, and answers again.
  w.Wake();
  EXPECT_TRUE(WaitFor([&] { return RectOf(w.hwnd()) == Rect{10, 20, 310, 220}; }));
  EXPECT_EQ(desktop.movability(w.handle()), Movability::Movable);
  EXPECT_EQ(desktop.windowText(w.handle()), "Kuvella sleeper");
}

TEST(WindowRequests, AThreadThatAnswersTakesTheMoveAndGivesWhatItTook) {
  Win32Desktop desktop;
  struct Case {
    const char* what;
    SIZE largest;
    Rect given;
  };
  const Case cases[] = {
      {"any size", {0, 0}, {40, 50, 340, 250}},
      {"at most 250 x 180", {250, 180}, {40, 50, 290, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThreadWindow w("Kuvella answers", {300, 300, 500, 450}, c.largest);
    EXPECT_EQ(desktop.movability(w.handle()), Movability::Movable);
    desktop.moveWindow(w.handle(), 40, 50, 300, 200);
    EXPECT_EQ(desktop.givenRect(w.handle()), c.given);
  }
  // A window of this very thread is moved at once.
  const HWND own = testkit::CreateTestWindow("Kuvella own", {300, 300, 500, 450}, WS_POPUP);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(desktop.movability(FromHwnd(own)), Movability::Movable);
  desktop.moveWindow(FromHwnd(own), 60, 70, 120, 90);
  EXPECT_EQ(RectOf(own), (Rect{60, 70, 180, 160}));
  DestroyWindow(own);
}

}  // namespace
}  // namespace kuvella
