// The pause key from the settings file and from the settings window's second page, pressed
// through the X server as a user's hand would: it does what a left click on the heart does. A
// key another program holds is told once in a balloon from the heart and under the key's
// control, and Kuvella runs on without it.
#include "ExpectedTexts.h"
#include "TestSupport.h"

#include <commctrl.h>

#include <algorithm>

namespace e2e {
namespace {

// The other program's window: it counts the presses of the key it holds.
class KeyHolder {
 public:
  KeyHolder() : window_(MakeRect(300, 300, 700, 600), "e2e key holder") {
    SetWindowLongPtrA(window_.hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~KeyHolder() {
    if (held_) UnregisterHotKey(window_.hwnd(), kId);
    SetWindowLongPtrA(window_.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  }
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;

  bool Hold(UINT modifiers, UINT vk) {
    held_ = RegisterHotKey(window_.hwnd(), kId, modifiers, vk) != 0;
    return held_;
  }
  TestWindow& window() { return window_; }
  int presses() const { return presses_; }

 private:
  static constexpr int kId = 7;
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<KeyHolder*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (msg == WM_HOTKEY && wp == kId) ++self->presses_;
    return CallWindowProcA(self->previous_, h, msg, wp, lp);
  }
  TestWindow window_;
  WNDPROC previous_ = nullptr;
  bool held_ = false;
  int presses_ = 0;
};

class PauseKey : public KuvellaTest {
 protected:
  std::string Tip() const { return NewIconTip(iconsBefore_).value_or("<no icon>"); }
  bool TipBecomes(const char* tip) const {
    return WaitUntil([&] { return Tip() == tip; });
  }
  // Presses the key through X, as a user does after a click into a window: the keyboard
  // reaches Wine through the window the X server's focus is on, which the click puts there.
  void Press(TestWindow& focus, const char* xdoKeys) {
    focus.Activate();
    ASSERT_TRUE(Xdo("mousemove " + At(CentreOf(focus.hwnd())) + " click 1 sleep 0.1 key " + xdoKeys))
        << "xdotool did not finish";
  }
  static int BalloonsSaying(const std::wstring& text) {
    const std::vector<std::wstring> shown = TrayBalloons();
    return static_cast<int>(std::count(shown.begin(), shown.end(), text));
  }
  bool NoErrorBox(const Kuvella& k) const { return !FindTopLevel(k.pid(), "#32770", nullptr, true); }

  // Chooses a key in the pause key's control: a click into it, then the key through X.
  static ::testing::AssertionResult ChooseKey(const Kuvella& k, const char* xdoKeys, WORD shows) {
    HWND control = k.Control(idHkPauseKey);
    if (!Xdo("mousemove " + At(CentreOf(control)) + " sleep 0.1 click 1")) {
      return ::testing::AssertionFailure() << "xdotool did not finish";
    }
    if (!WaitUntil([&] { return k.FocusWindow() == control; })) {
      return ::testing::AssertionFailure() << "the click did not put the focus in the control";
    }
    if (!Xdo(std::string("key ") + xdoKeys)) return ::testing::AssertionFailure() << "xdotool did not finish";
    if (!WaitUntil([&] { return ShownKey(k) == shows; })) {
      return ::testing::AssertionFailure() << "the control shows 0x" << std::hex << ShownKey(k);
    }
    return ::testing::AssertionSuccess();
  }
  static WORD ShownKey(const Kuvella& k) {
    return static_cast<WORD>(SendTo(k.Control(idHkPauseKey), HKM_GETHOTKEY));
  }
  static bool Hidden(const Kuvella& k) {
    return WaitUntil([&] { return !IsWindowVisible(k.Main()); });
  }
};

TEST_F(PauseKey, TheKeyFromTheFilePausesAndResumesSnapping) {
  WriteIni("[Setting]\r\nPauseKey=Ctrl+Alt+K\r\n");
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = Start();
  ASSERT_TRUE(TipBecomes(kTipActive)) << Tip();

  Press(probe, "ctrl+alt+k");
  EXPECT_TRUE(TipBecomes(kTipPaused)) << Tip();
  EXPECT_TRUE(StaysPut(probe, MakeRect(5, 500, 405, 700))) << "snapped while paused";

  Press(probe, "ctrl+alt+k");
  EXPECT_TRUE(TipBecomes(kTipActive)) << Tip();
  // The window that came to rest during the pause is judged after the resume.
  EXPECT_TRUE(WaitForRect(probe.hwnd(), MakeRect(0, 500, 400, 700)));

  // The key alone, or with one of its modifiers missing, is not the pause key.
  Press(probe, "ctrl+k");
  Press(probe, "alt+k");
  EXPECT_TRUE(HoldsFor([&] { return Tip() == kTipActive; })) << Tip();
  CloseAndWait(k);
  EXPECT_EQ("Ctrl+Alt+K", Ini("PauseKey").value_or("<missing>"));
}

TEST_F(PauseKey, AKeyAnotherProgramHoldsIsToldOnceAndKuvellaRunsOn) {
  // This test is the other program: it holds the key first.
  KeyHolder holder;
  ASSERT_TRUE(holder.Hold(MOD_CONTROL | MOD_SHIFT, VK_F5)) << GetLastError();
  WriteIni("[Setting]\r\nPauseKey=ctrl+shift+f5\r\n");
  Kuvella& k = Start();

  const testtext::LanguageTexts& texts = testtext::AutomaticTexts();
  const std::wstring told = texts.keyTakenHead + std::wstring(L"Ctrl+Shift+F5") + texts.keyTakenTail;
  EXPECT_TRUE(WaitUntil([&] { return BalloonsSaying(told) == 1; }))
      << "no balloon that names the key";
  EXPECT_TRUE(HoldsFor([&] { return BalloonsSaying(told) <= 1 && NoErrorBox(k); }))
      << "a second balloon, or an error box";
  EXPECT_TRUE(k.Running());
  EXPECT_TRUE(TipBecomes(kTipActive)) << Tip();

  // The key stays the other program's: pressing it does not pause Kuvella.
  Press(holder.window(), "ctrl+shift+F5");
  EXPECT_TRUE(WaitUntil([&] { return holder.presses() == 1; })) << "the holder did not get its key";
  EXPECT_TRUE(HoldsFor([&] { return Tip() == kTipActive; })) << Tip();
  // And Kuvella snaps on.
  TestWindow probe(MakeRect(300, 300, 700, 600));
  EXPECT_TRUE(SnapsTo(probe, MakeRect(5, 500, 405, 700), MakeRect(0, 500, 400, 700)));

  // The second page says the same under the key's control.
  k.ShowSettings();
  ASSERT_TRUE(ShowSecondPage(k));
  EXPECT_EQ(told, WideTextOf(k.Control(idLabel6)));
  EXPECT_EQ(0x0374, ShownKey(k)) << "the control shows the key of the file";
  // Update with the key unchanged: it is still the other program's, and the line stays.
  SendTo(k.Control(idBtnUpdate), BM_CLICK);
  EXPECT_EQ(told, WideTextOf(k.Control(idLabel6)));

  // A free key applied on the page works at once, and the line goes.
  ASSERT_TRUE(ChooseKey(k, "ctrl+alt+j", 0x064A));
  SendTo(k.Control(idBtnUpdate), BM_CLICK);
  EXPECT_EQ(L"", WideTextOf(k.Control(idLabel6)));
  Press(probe, "ctrl+alt+j");
  EXPECT_TRUE(TipBecomes(kTipPaused)) << Tip();
  EXPECT_EQ(0, holder.presses() - 1) << "the other program's key reached it again";

  // Nothing else changed: no error box on the way, and the key chosen is kept for the next start.
  EXPECT_TRUE(NoErrorBox(k));
  CloseAndWait(k);
  EXPECT_EQ("Ctrl+Alt+J", Ini("PauseKey").value_or("<missing>"));
}

TEST_F(PauseKey, AKeyChangedOnThePageWorksAtOkAndTheOldOneNoLonger) {
  WriteIni("[Setting]\r\nPauseKey=Ctrl+Alt+K\r\n");
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ShowSecondPage(k));
  EXPECT_EQ(0x064B, ShownKey(k));
  EXPECT_EQ(L"", WideTextOf(k.Control(idLabel6)));
  ASSERT_TRUE(ChooseKey(k, "ctrl+shift+j", 0x034A));
  EXPECT_TRUE(IsWindowEnabled(k.Control(idBtnUpdate))) << "a key chosen enables Update";
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));

  Press(probe, "ctrl+alt+k");
  EXPECT_TRUE(HoldsFor([&] { return Tip() == kTipActive; })) << "the old key still pauses";
  Press(probe, "ctrl+shift+j");
  EXPECT_TRUE(TipBecomes(kTipPaused)) << Tip();
  Press(probe, "ctrl+shift+j");
  EXPECT_TRUE(TipBecomes(kTipActive)) << Tip();

  // Cleared with Backspace: no key.
  k.ShowSettings();
  ASSERT_TRUE(ShowSecondPage(k));
  EXPECT_EQ(0x034A, ShownKey(k));
  ASSERT_TRUE(ChooseKey(k, "BackSpace", 0));
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  Press(probe, "ctrl+shift+j");
  EXPECT_TRUE(HoldsFor([&] { return Tip() == kTipActive; })) << "a cleared key still pauses";
  CloseAndWait(k);
  EXPECT_EQ("", Ini("PauseKey").value_or("<missing>"));
}

TEST_F(PauseKey, AKeyThatStandsAloneWorksWithoutModifiers) {
  WriteIni("[Setting]\r\nPauseKey=pause\r\n");
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = Start();
  ASSERT_TRUE(TipBecomes(kTipActive)) << Tip();
  Press(probe, "Pause");
  EXPECT_TRUE(TipBecomes(kTipPaused)) << Tip();
  CloseAndWait(k);
  EXPECT_EQ("Pause", Ini("PauseKey").value_or("<missing>"));
}

TEST_F(PauseKey, TextThatNamesNoKeyIsNoKeyAndIsWrittenBackEmpty) {
  WriteIni("[Setting]\r\nPauseKey=Ctrl+K+L\r\n");
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = Start();
  ASSERT_TRUE(TipBecomes(kTipActive)) << Tip();
  Press(probe, "ctrl+k");
  EXPECT_TRUE(HoldsFor([&] { return Tip() == kTipActive && TrayBalloons().empty(); }))
      << "tip " << Tip() << ", " << TrayBalloons().size() << " balloons";
  CloseAndWait(k);
  EXPECT_EQ("", Ini("PauseKey").value_or("<missing>"));
}

TEST_F(PauseKey, AClosedKuvellaLetsTheKeyGo) {
  WriteIni("[Setting]\r\nPauseKey=Ctrl+Alt+K\r\n");
  KeyHolder holder;
  Kuvella& k = Start();
  EXPECT_FALSE(holder.Hold(MOD_CONTROL | MOD_ALT, 'K')) << "Kuvella did not hold it";
  CloseAndWait(k);
  EXPECT_TRUE(holder.Hold(MOD_CONTROL | MOD_ALT, 'K')) << GetLastError();
}

}  // namespace
}  // namespace e2e
