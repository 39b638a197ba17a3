// The main window in this process with a recording tray: the tray calls over a run, the
// active/paused switch and its timers, the tray menu's read-me rule, the settings window's
// level control, the timer component and the standard error box.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <initializer_list>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "CodePageText.h"
#include "ExpectedTexts.h"
#include "Errors.h"
#include "Layout.h"
#include "Texts.h"
#include "Timer.h"
#include "WideText.h"
#include "untMain.h"
#include "WindowKit.h"

namespace kuvella {
namespace {

using namespace untMain;

// ---- Helpers --------------------------------------------------------------------------------

struct TrayCall {
  DWORD message;
  TNotifyIconData record;
};

class RecordingTray final : public TrayPort {
 public:
  BOOL Notify(DWORD message, TNotifyIconData& record) override {
    calls.push_back({message, record});
    // A real tray can deliver its next callback while the program still waits in this call.
    if (!deliverInside.empty()) {
      const LPARAM m = deliverInside.front();
      deliverInside.erase(deliverInside.begin());
      frmMain->WMTrayNotify(m);
    }
    return TRUE;
  }
  BOOL Balloon(HWND, const std::wstring& title, const std::wstring& text) override {
    balloons.push_back(title + L": " + text);
    return TRUE;
  }
  std::vector<TrayCall> calls;
  std::vector<std::wstring> balloons;
  std::vector<LPARAM> deliverInside;  // each delivered from inside the next call
};

std::string ExePath() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  return std::string(buffer, n);
}
// The test runs from an ASCII path, so the last "\" is the directory's end.
std::string ExeDir() {
  const std::string p = ExePath();
  return p.substr(0, p.find_last_of("\\:") + 1);
}
std::string IniPath() {
  const std::string p = ExePath();
  const std::size_t dot = p.find_last_of('.');
  return p.substr(0, dot) + ".ini";
}
std::string ReadmePath() { return ExeDir() + "readme.txt"; }

bool PathExists(const std::string& p) { return GetFileAttributesA(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveReadme() {
  const std::string p = ReadmePath();
  const DWORD a = GetFileAttributesA(p.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return;
  if (a & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryA(p.c_str());
  else DeleteFileA(p.c_str());
}

const char* MessageName(DWORD m) {
  switch (m) {
    case NIM_ADD: return "ADD";
    case NIM_MODIFY: return "MODIFY";
    case NIM_DELETE: return "DELETE";
    default: return "?";
  }
}

bool SameRecord(const TNotifyIconData& a, const TNotifyIconData& b) {
  return a.cbSize == b.cbSize && a.hWnd == b.hWnd && a.uID == b.uID && a.uFlags == b.uFlags &&
         a.uCallbackMessage == b.uCallbackMessage && a.hIcon == b.hIcon &&
         std::memcmp(a.szTip, b.szTip, sizeof a.szTip) == 0;
}

enum class Look { Active, Paused };
struct ExpectedCall {
  DWORD message;
  Look look;
};

// The calls as (message, look): each record must be exactly one of the module's two records.
void ExpectCalls(const std::vector<TrayCall>& calls, const std::vector<ExpectedCall>& expected) {
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].message, expected[i].message) << MessageName(calls[i].message);
    const TNotifyIconData& want =
        expected[i].look == Look::Active ? TrayIconActive : TrayIconPaused;
    EXPECT_TRUE(SameRecord(calls[i].record, want))
        << "tip sent: " << calls[i].record.szTip;
  }
}

UniqueWindow MakeWindow(const char* title, int x, int y, int w, int h, bool visible) {
  return UniqueWindow(testkit::CreateTestWindow(title, {x, y, x + w, y + h},
                                                WS_POPUP | (visible ? WS_VISIBLE : 0),
                                                WS_EX_TOOLWINDOW));
}

bool Listed(HWND h) {
  if (!WindowList) return false;
  for (const auto& e : WindowList->entries()) {
    if (e.Object == FromHwnd(h)) return true;
  }
  return false;
}

// ---- The popup menu, watched from inside its own modal loop ---------------------------------

struct MenuWatch {
  TfrmMain* form = nullptr;
  bool opened = false;
  RECT rect{};
  UINT aboutState = 0;
  std::vector<std::string> captions;
  std::vector<std::wstring> wideCaptions;
  int ticks = 0;
};
MenuWatch g_watch;

// A thread timer's callback: the menu loop dispatches it while the menu is on screen.
void CALLBACK WatchMenu(HWND, UINT, UINT_PTR, DWORD) {
  ++g_watch.ticks;
  HWND popup = testkit::VisibleWindowOfClass(GetCurrentThreadId(), "#32768");
  if (popup && !g_watch.opened) {
    g_watch.opened = true;
    GetWindowRect(popup, &g_watch.rect);
    HMENU menu = g_watch.form->PopupMenu1().Handle();
    g_watch.aboutState = GetMenuState(menu, g_watch.form->About1().Command(), MF_BYCOMMAND);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[256] = {};
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      g_watch.captions.push_back(text);
      wchar_t wide[256] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), wide, static_cast<int>(std::size(wide)), MF_BYPOSITION);
      g_watch.wideCaptions.push_back(wide);
    }
  }
  EndMenu();
  // Should ending the menu from inside be ignored, Escape closes it all the same.
  if (popup && g_watch.ticks > 20) PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

MenuWatch RightReleaseOnIcon(TfrmMain& form) {
  g_watch = MenuWatch{};
  g_watch.form = &form;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, WatchMenu);
  form.WMTrayNotify(WM_RBUTTONUP);
  KillTimer(nullptr, timer);
  return g_watch;
}

// ---- Another program's window ---------------------------------------------------------------

// Wine's notepad, ended with the object: a window of another program, in the foreground.
class OtherProgram {
 public:
  OtherProgram() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    char line[] = "notepad.exe";
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) return;
    WaitForInputIdle(pi_.hProcess, 10000);
    for (int i = 0; i < 500 && !hwnd_; ++i) {
      EnumWindows(Find, reinterpret_cast<LPARAM>(this));
      if (!hwnd_) Sleep(20);
    }
    if (!hwnd_) return;
    SetForegroundWindow(hwnd_);
    for (int i = 0; i < 500 && GetForegroundWindow() != hwnd_; ++i) Sleep(20);
  }
  ~OtherProgram() { End(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  HWND hwnd() const { return hwnd_; }
  bool InFront() const { return hwnd_ && GetForegroundWindow() == hwnd_; }
  void End() {
    if (!pi_.hProcess) return;
    TerminateProcess(pi_.hProcess, 0);
    WaitForSingleObject(pi_.hProcess, 10000);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
    pi_ = {};
    hwnd_ = nullptr;
  }

 private:
  static BOOL CALLBACK Find(HWND h, LPARAM self) {
    auto* p = reinterpret_cast<OtherProgram*>(self);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == p->pi_.dwProcessId && IsWindowVisible(h) && testkit::ClassOf(h) == "Notepad") {
      p->hwnd_ = h;
      return FALSE;
    }
    return TRUE;
  }
  PROCESS_INFORMATION pi_{};
  HWND hwnd_ = nullptr;
};

// ---- The error box, read and closed by a helper thread --------------------------------------

struct BoxSeen {
  bool found = false;
  std::string caption;
  std::string text;
  std::wstring wideCaption;
  std::wstring wideText;
  int buttons = 0;
};

// Runs show on this thread; a helper finds the box of this thread, reads it and presses OK.
BoxSeen CloseErrorBoxOf(const std::function<void()>& show) {
  const DWORD thread = GetCurrentThreadId();
  std::atomic<bool> done{false};
  BoxSeen seen;
  std::thread helper([&] {
    const DWORD start = GetTickCount();
    while (!done.load()) {
      if (HWND box = testkit::VisibleWindowOfClass(thread, "#32770")) {
        char caption[256] = {};
        GetWindowTextA(box, caption, sizeof caption);
        seen.found = true;
        seen.caption = caption;
        seen.text = testkit::MessageBoxText(box);
        seen.wideCaption = testkit::WideCaptionOf(box);
        seen.wideText = testkit::MessageBoxWideText(box);
        seen.buttons = testkit::MessageBoxButtons(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      if (GetTickCount() - start > 15000) {
        // The box never came and the test thread is still held: nothing else will free it.
        std::fprintf(stderr, "error box test: still blocked after 15 s\n");
        std::fflush(stderr);
        ExitProcess(3);
      }
      Sleep(10);
    }
  });
  show();
  done.store(true);
  helper.join();
  return seen;
}

// ---- The fixture ------------------------------------------------------------------------------

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // What the program's entry does before it creates any window.
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_UPDOWN_CLASS | ICC_TAB_CLASSES |
                                  ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
  }

  void SetUp() override {
    DeleteFileA(IniPath().c_str());
    ResetModuleState();
    app_ = std::make_unique<TApplication>(GetModuleHandleA(nullptr));
    app_->SetTitle(texts::kAppTitle);
    form_ = std::make_unique<TfrmMain>(*app_, tray_);
  }

  void TearDown() override {
    form_.reset();
    app_.reset();
    ResetModuleState();
    DeleteFileA(IniPath().c_str());
  }

  TfrmMain& form() { return *form_; }
  std::string EditText(int id) {
    char buffer[512] = {};
    GetWindowTextA(form().Control(id), buffer, sizeof buffer);
    return buffer;
  }
  bool Checked(int id) {
    return SendMessageA(form().Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  bool UpdateEnabled() { return IsWindowEnabled(form().Control(layout::idBtnUpdate)) != 0; }
  bool TimersEnabled(bool value) {
    return form().tmrWindowAdjuster().Enabled() == value &&
           form().tmrWindowSearcher().Enabled() == value;
  }

  RecordingTray tray_;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<TfrmMain> form_;
};

// ---- Start-up -------------------------------------------------------------------------------

TEST_F(MainWindowTest, CreationLeavesTheDefaultRunningState) {
  EXPECT_EQ(frmMain, &form());
  EXPECT_EQ(MagneticLevel, 8);
  EXPECT_EQ(SoundFile, ExeDir() + "snap.wav");
  EXPECT_TRUE(SoundEnable);
  EXPECT_TRUE(SnapActive);
  ASSERT_NE(WindowList, nullptr);
  EXPECT_FALSE(form().Visible());
  EXPECT_TRUE(TimersEnabled(true));
  // The start's tick has looked at the foreground window: the adjuster runs at its pace.
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), form().Pace().Interval);
  EXPECT_EQ(form().tmrWindowSearcher().Interval(), 5000u);
  // Nothing is written until the window closes.
  EXPECT_FALSE(PathExists(IniPath()));

  form_.reset();
  EXPECT_EQ(WindowList, nullptr) << "destroying the main window frees the list";
  EXPECT_EQ(frmMain, nullptr);
}

TEST_F(MainWindowTest, TrayRecordsHoldTheTwoLooksOfOneIcon) {
  struct Case {
    const char* what;
    const TNotifyIconData& record;
    HICON icon;
    const wchar_t* tip;
  };
  const Case cases[] = {
      {"active", TrayIconActive, app_->Icon(), L"Kuvella"},
      {"paused", TrayIconPaused, form().PausedIcon(), L"Kuvella(休憩中)"},
  };
  ASSERT_NE(app_->Icon(), nullptr);
  ASSERT_NE(form().PausedIcon(), nullptr);
  EXPECT_NE(app_->Icon(), form().PausedIcon());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.record.cbSize, sizeof(TNotifyIconData));
    EXPECT_EQ(c.record.hWnd, form().Handle());
    EXPECT_EQ(c.record.uID, 1u);
    EXPECT_EQ(c.record.uFlags, 7u);
    EXPECT_EQ(c.record.uCallbackMessage, 0x400u);
    EXPECT_EQ(c.record.hIcon, c.icon);
    EXPECT_STREQ(c.record.szTip, c.tip);
    // The characters after the tip's NUL stay zero.
    for (std::size_t i = std::wcslen(c.tip); i < std::size(c.record.szTip); ++i) {
      EXPECT_EQ(c.record.szTip[i], L'\0') << i;
    }
  }
  // The wide record's first form: 152 bytes on 32-bit Windows.
  EXPECT_EQ(sizeof(TNotifyIconData), static_cast<std::size_t>(NOTIFYICONDATAW_V1_SIZE));
#ifndef _WIN64
  EXPECT_EQ(sizeof(TNotifyIconData), 152u);
#endif
}

// ---- Tray calls over a run ------------------------------------------------------------------

TEST_F(MainWindowTest, TrayCallsOverARun) {
  ExpectCalls(tray_.calls, {{NIM_ADD, Look::Active}, {NIM_MODIFY, Look::Active}});
  tray_.calls.clear();

  form().SetSnapActive(false);
  form().SetSnapActive(false);  // the same state is sent again
  form().SetSnapActive(true);
  form().SetSnapActive(true);
  ExpectCalls(tray_.calls, {{NIM_MODIFY, Look::Paused},
                            {NIM_MODIFY, Look::Paused},
                            {NIM_MODIFY, Look::Active},
                            {NIM_MODIFY, Look::Active}});
}

TEST_F(MainWindowTest, ClosingDeletesBothLooksWhateverTheState) {
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "paused");
    TearDown();
    tray_.calls.clear();
    SetUp();
    form().SetSnapActive(active);
    tray_.calls.clear();
    form().FormClose();
    ExpectCalls(tray_.calls, {{NIM_DELETE, Look::Active}, {NIM_DELETE, Look::Paused}});
    EXPECT_TRUE(PathExists(IniPath())) << "the settings are written after the icon is gone";
  }
}

TEST_F(MainWindowTest, TaskbarCreatedAddsTheIconInTheCurrentLook) {
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  ASSERT_NE(taskbarCreated, 0u);
  struct Case {
    bool active;
    Look look;
  };
  for (const Case c : {Case{true, Look::Active}, Case{false, Look::Paused}, Case{true, Look::Active}}) {
    SCOPED_TRACE(c.active ? "active" : "paused");
    form().SetSnapActive(c.active);
    tray_.calls.clear();
    SendMessageA(form().Handle(), taskbarCreated, 0, 0);
    ExpectCalls(tray_.calls, {{NIM_ADD, c.look}});
    EXPECT_EQ(SnapActive, c.active) << "re-adding the icon changes no state";
  }
}

// ---- The tray callback ----------------------------------------------------------------------

TEST_F(MainWindowTest, OnlyTheLeftReleaseToggles) {
  struct Case {
    LPARAM lParam;
    const char* what;
    bool toggles;
  };
  const Case cases[] = {
      {WM_LBUTTONUP, "left release", true},     {WM_LBUTTONDOWN, "left press", false},
      {WM_LBUTTONDBLCLK, "left double", false}, {WM_RBUTTONDOWN, "right press", false},
      {WM_RBUTTONDBLCLK, "right double", false}, {WM_MOUSEMOVE, "move", false},
      {WM_MBUTTONDOWN, "middle press", false},  {WM_MBUTTONUP, "middle release", false},
      {0, "zero", false},
  };
  for (bool start : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (start ? " while active" : " while paused"));
      form().SetSnapActive(start);
      tray_.calls.clear();
      form().WMTrayNotify(c.lParam);
      const bool now = c.toggles ? !start : start;
      EXPECT_EQ(SnapActive, now);
      EXPECT_TRUE(TimersEnabled(now));
      if (c.toggles) {
        ExpectCalls(tray_.calls, {{NIM_MODIFY, now ? Look::Active : Look::Paused}});
      } else {
        EXPECT_TRUE(tray_.calls.empty());
      }
    }
  }
}

TEST_F(MainWindowTest, DoubleClickEndsWhereItBegan) {
  for (bool start : {true, false}) {
    SCOPED_TRACE(start ? "from active" : "from paused");
    form().SetSnapActive(start);
    tray_.calls.clear();
    for (LPARAM m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
      form().WMTrayNotify(m);
    }
    EXPECT_EQ(SnapActive, start);
    EXPECT_TRUE(TimersEnabled(start));
    const Look first = start ? Look::Paused : Look::Active;
    const Look second = start ? Look::Active : Look::Paused;
    ExpectCalls(tray_.calls, {{NIM_MODIFY, first}, {NIM_MODIFY, second}});
  }
}

TEST_F(MainWindowTest, ClicksDeliveredInsideATrayCallLeaveStateLookAndTimersAgreeing) {
  struct Row {
    const char* name;
    bool start;
    std::vector<LPARAM> outer;   // handled one after the other
    std::vector<LPARAM> inside;  // each arriving inside the tray call before it
    bool end;
  };
  const Row rows[] = {
      {"a double click from active", true, {WM_LBUTTONDOWN, WM_LBUTTONUP}, {WM_LBUTTONUP}, true},
      {"a double click from paused", false, {WM_LBUTTONUP}, {WM_LBUTTONUP}, false},
      {"three clicks, each inside the one before", true, {WM_LBUTTONUP},
       {WM_LBUTTONUP, WM_LBUTTONUP}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    form().SetSnapActive(row.start);
    tray_.calls.clear();
    tray_.deliverInside = row.inside;
    for (LPARAM m : row.outer) form().WMTrayNotify(m);
    EXPECT_TRUE(tray_.deliverInside.empty());
    EXPECT_EQ(SnapActive, row.end);
    EXPECT_TRUE(TimersEnabled(row.end)) << "the timers disagree with the heart";
    ASSERT_FALSE(tray_.calls.empty());
    EXPECT_TRUE(SameRecord(tray_.calls.back().record, row.end ? TrayIconActive : TrayIconPaused))
        << "the icon was last shown as " << tray_.calls.back().record.szTip;
  }
}

TEST_F(MainWindowTest, UserMessageTogglesWhateverItsWParam) {
  const WPARAM wParams[] = {0, 1, 2, 0xFFFF, static_cast<WPARAM>(-1)};
  for (WPARAM w : wParams) {
    SCOPED_TRACE(w);
    const bool before = SnapActive;
    SendMessageA(form().Handle(), WM_USER, w, WM_LBUTTONUP);
    EXPECT_EQ(SnapActive, !before);
    SendMessageA(form().Handle(), WM_USER, w, WM_MOUSEMOVE);
    EXPECT_EQ(SnapActive, !before);
  }
}

// The main window made again over a settings file that names a pause key.
class PauseKeyTest : public MainWindowTest {
 protected:
  void StartWith(const char* pauseKey) {
    form_.reset();
    ResetModuleState();
    tray_.calls.clear();
    tray_.balloons.clear();
    WritePrivateProfileStringA("Setting", "PauseKey", pauseKey, IniPath().c_str());
    form_ = std::make_unique<TfrmMain>(*app_, tray_);
  }
  static const testtext::LanguageTexts& Own() {
    return texts::Current().language == texts::Language::English ? testtext::kEnglishTexts
                                                                   : testtext::kJapaneseTexts;
  }
};

TEST_F(PauseKeyTest, ThePauseKeyDoesWhatALeftReleaseDoes) {
  StartWith("Ctrl+Alt+F9");
  EXPECT_FALSE(form().PauseKeyTaken());
  EXPECT_TRUE(tray_.balloons.empty());
  tray_.calls.clear();
  SendMessageA(form().Handle(), WM_HOTKEY, kPauseHotKeyId, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_F9));
  EXPECT_FALSE(SnapActive);
  EXPECT_TRUE(TimersEnabled(false));
  SendMessageA(form().Handle(), WM_HOTKEY, kPauseHotKeyId, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_F9));
  EXPECT_TRUE(SnapActive);
  EXPECT_TRUE(TimersEnabled(true));
  ExpectCalls(tray_.calls, {{NIM_MODIFY, Look::Paused}, {NIM_MODIFY, Look::Active}});
  // Another hot key id is not the pause key.
  SendMessageA(form().Handle(), WM_HOTKEY, kPauseHotKeyId + 1, 0);
  EXPECT_TRUE(SnapActive);
}

TEST_F(PauseKeyTest, AKeyAnotherHoldsIsToldInOneBalloonAndNothingElseChanges) {
  const UniqueWindow other = MakeWindow("another program", 0, 0, 50, 50, false);
  ASSERT_TRUE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT, VK_F9));
  const BoxSeen box = CloseErrorBoxOf([&] { StartWith("ctrl+alt+f9"); });
  UnregisterHotKey(other.get(), 1);
  EXPECT_FALSE(box.found) << "an error box: " << box.text;
  EXPECT_TRUE(form().PauseKeyTaken());
  EXPECT_EQ(std::vector<std::wstring>{L"Kuvella: " + std::wstring(Own().keyTakenHead) +
                                      L"Ctrl+Alt+F9" + Own().keyTakenTail},
            tray_.balloons);
  EXPECT_TRUE(SnapActive);
  EXPECT_TRUE(TimersEnabled(true));
  EXPECT_EQ("Ctrl+Alt+F9", MoreSettings.PauseKey);
}

TEST_F(MainWindowTest, RightReleaseOpensTheMenuAtTheCursorAndDoesNotToggle) {
  ASSERT_TRUE(SetCursorPos(320, 240));
  POINT cursor{};
  GetCursorPos(&cursor);
  ASSERT_EQ(cursor.x, 320);
  ASSERT_EQ(cursor.y, 240);
  tray_.calls.clear();
  // No other program's window has been in front since the window was made: the menu has its
  // four entries, without one for a program to leave alone.
  const MenuWatch seen = RightReleaseOnIcon(form());
  ASSERT_TRUE(seen.opened) << "no menu window came up";
  EXPECT_EQ(seen.rect.left, 320);
  EXPECT_EQ(seen.rect.top, 240);
  EXPECT_TRUE(SnapActive);
  EXPECT_TRUE(tray_.calls.empty());
  const std::vector<std::string> captions = {texts::kJapanese.menuSettings, texts::kJapanese.menuAbout, "",
                                             texts::kJapanese.menuExit};
  EXPECT_EQ(seen.captions, captions);
  HMENU menu = form().PopupMenu1().Handle();
  EXPECT_NE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);

  // Every opening rebuilds the menu: the entries are not doubled.
  const MenuWatch again = RightReleaseOnIcon(form());
  EXPECT_TRUE(again.opened);
  EXPECT_EQ(again.captions, captions);
  EXPECT_EQ(GetMenuItemCount(form().PopupMenu1().Handle()), 4);
}

// The entry for the program the user was working in: between Settings and About, naming it;
// gone once it is listed, or when its window is.
TEST_F(MainWindowTest, TheMenuOffersToLeaveAloneTheProgramThatWasInFront) {
  const std::vector<std::string> four = {texts::kJapanese.menuSettings, texts::kJapanese.menuAbout,
                                         "", texts::kJapanese.menuExit};
  OtherProgram notepad;
  ASSERT_TRUE(notepad.InFront()) << "notepad did not come to the front";
  form().tmrWindowAdjusterTimer();  // a tick sees it there
  // Kuvella's own window in front since: it never counts.
  form().Show();
  SetForegroundWindow(form().Handle());
  form().tmrWindowAdjusterTimer();

  const std::vector<std::string> five = {texts::kJapanese.menuSettings,
                                         "notepad.exe を動かさない(&L)", texts::kJapanese.menuAbout,
                                         "", texts::kJapanese.menuExit};
  MenuWatch seen = RightReleaseOnIcon(form());
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.captions, five);

  // Chosen: listed, and the list box of the settings window shows it too.
  form().LeaveAlone1Click();
  EXPECT_EQ(MoreSettings.LeaveAlone, std::vector<std::string>{"notepad.exe"});
  HWND list = form().Control(layout::idLstLeaveAlone);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
  char item[64] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_STREQ(item, "notepad.exe");
  form().Hide();

  // Listed, by name or by a pattern, without case: no entry.
  for (const char* entry : {"notepad.exe", "NOTE*.EXE"}) {
    MoreSettings.LeaveAlone = {entry};
    seen = RightReleaseOnIcon(form());
    EXPECT_EQ(seen.captions, four) << entry;
    EXPECT_EQ(GetMenuItemCount(form().PopupMenu1().Handle()), 4);
  }

  // Not listed again, but its window is gone: no entry either.
  MoreSettings.LeaveAlone.clear();
  notepad.End();
  seen = RightReleaseOnIcon(form());
  EXPECT_EQ(seen.captions, four);
}

// ---- Pause and resume: timers, list, interval -----------------------------------------------

TEST_F(MainWindowTest, PauseStopsBothTimersAndResumeStartsThem) {
  const HWND h = form().Handle();
  form().SetSnapActive(false);
  EXPECT_TRUE(TimersEnabled(false));
  // No platform timer is left running while paused.
  EXPECT_FALSE(KillTimer(h, kAdjusterTimerId));
  EXPECT_FALSE(KillTimer(h, kSearcherTimerId));

  form().SetSnapActive(true);
  EXPECT_TRUE(TimersEnabled(true));
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), form().Pace().Interval);
  EXPECT_EQ(form().tmrWindowSearcher().Interval(), 5000u);
  EXPECT_TRUE(testkit::WaitForTick(h, kAdjusterTimerId, 5000)) << "the adjuster does not tick after resuming";
  // Last: this stops the searcher behind the component's back.
  EXPECT_TRUE(KillTimer(h, kSearcherTimerId));
}

TEST_F(MainWindowTest, ResumingRefreshesTheListAtOnceAndPausingKeepsIt) {
  auto before = MakeWindow("Kuvella listed before pause", 50, 600, 200, 100, true);
  form().tmrWindowSearcherTimer();
  ASSERT_TRUE(Listed(before.get()));

  form().SetSnapActive(false);
  auto during = MakeWindow("Kuvella opened while paused", 300, 600, 200, 100, true);
  before.reset();
  EXPECT_FALSE(Listed(during.get())) << "a paused program does not refresh";
  EXPECT_EQ(WindowList->Count() > 0, true);

  form().WMTrayNotify(WM_LBUTTONUP);
  EXPECT_TRUE(SnapActive);
  EXPECT_TRUE(Listed(during.get())) << "resuming refreshes before the click is done with";
}

TEST_F(MainWindowTest, TheAdjusterIsFastWhileAPlaceWaitsSlowOnceItRestsAndPausingKeepsIt) {
  // A window at rest 5 and 7 pixels from the screen's left and top edges.
  auto w = MakeWindow("Kuvella snapped", 5, 7, 240, 160, true);
  ASSERT_NE(w.get(), nullptr);
  SetForegroundWindow(w.get());
  ASSERT_EQ(GetForegroundWindow(), w.get());
  form().tmrWindowAdjusterTimer();  // remembers the corner
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), kFastAdjusterInterval) << "a place waits";
  form().tmrWindowAdjusterTimer();  // at rest: evaluates and snaps
  RECT r{};
  GetWindowRect(w.get(), &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 160);
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), kFastAdjusterInterval);
  form().tmrWindowAdjusterTimer();  // the snap's own move
  form().tmrWindowAdjusterTimer();  // the new place judged
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), kFastAdjusterInterval) << "in the grace";

  // Paused while fast: the interval is kept, and no tick runs to change it.
  form().WMTrayNotify(WM_LBUTTONUP);
  EXPECT_FALSE(SnapActive);
  EXPECT_TRUE(TimersEnabled(false));
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), kFastAdjusterInterval);
  Sleep(kPaceGrace + 200);  // the pause outlasts the grace
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), kFastAdjusterInterval);
  // Resumed after the grace: the resume's own tick finds everything at rest.
  form().WMTrayNotify(WM_LBUTTONUP);
  EXPECT_TRUE(SnapActive);
  EXPECT_TRUE(TimersEnabled(true));
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), kSlowAdjusterInterval);
  EXPECT_EQ(form().tmrWindowSearcher().Interval(), 5000u);
}

TEST_F(MainWindowTest, SetIntervalSurvivesPauseAndResume) {
  form().tmrWindowAdjuster().SetInterval(1);
  form().SetSnapActive(false);
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), 1u);
  form().SetSnapActive(true);
  EXPECT_EQ(form().tmrWindowAdjuster().Interval(), 1u);
  EXPECT_TRUE(form().tmrWindowAdjuster().Enabled());
  EXPECT_TRUE(testkit::WaitForTick(form().Handle(), kAdjusterTimerId, 5000));
}

// ---- The tray menu's read-me entry ------------------------------------------------------------

TEST_F(MainWindowTest, AboutEntryFollowsTheReadmeFile) {
  const std::string readme = ReadmePath();
  if (PathExists(readme)) GTEST_SKIP() << readme << " exists already; not touching it";
  enum class Kind { Missing, Directory, File };
  struct Case {
    const char* what;
    Kind kind;
    bool enabled;
  };
  // Each step changes the state, both ways.
  const Case cases[] = {
      {"missing", Kind::Missing, false},    {"a file", Kind::File, true},
      {"a directory", Kind::Directory, false}, {"a file again", Kind::File, true},
      {"missing again", Kind::Missing, false},
  };
  // Created while missing: the construction's change handler saw no file.
  EXPECT_FALSE(form().About1().Enabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveReadme();
    if (c.kind == Kind::File) {
      ASSERT_TRUE(testkit::WriteFileBytes(readme, "Kuvella\r\n"));
    }
    if (c.kind == Kind::Directory) {
      ASSERT_TRUE(CreateDirectoryA(readme.c_str(), nullptr));
    }

    // In place, on the menu built at the last opening (none before the first).
    form().PopupMenu1Change();
    EXPECT_EQ(form().About1().Enabled(), c.enabled);
    if (HMENU menu = form().PopupMenu1().Handle()) {
      const UINT state = GetMenuState(menu, form().About1().Command(), MF_BYCOMMAND);
      EXPECT_EQ((state & MF_GRAYED) != 0, !c.enabled);
    }

    // And as the opening menu shows it.
    const MenuWatch seen = RightReleaseOnIcon(form());
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ((seen.aboutState & MF_GRAYED) != 0, !c.enabled);
    EXPECT_EQ(form().About1().Enabled(), c.enabled);
  }
  RemoveReadme();
}

// ---- The settings window's level control and apply ------------------------------------------

TEST_F(MainWindowTest, ShowFillsTheLevelBoxAndUpdateStoresWhatItShows) {
  struct Case {
    std::int32_t level;
    const char* shown;
    std::int32_t stored;
  };
  const Case cases[] = {
      {250, "100", 100},   {-5, "0", 0},      {65544, "8", 8}, {8, "8", 8},
      {100, "100", 100},   {65536 + 250, "100", 100}, {-65536 + 30, "30", 30}, {0, "0", 0},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    MagneticLevel = c.level;
    form().FormShow();
    EXPECT_EQ(EditText(layout::idEdtLeft), c.shown);
    EXPECT_TRUE(Checked(layout::idChkEnable));
    EXPECT_TRUE(Checked(layout::idChkSound));
    EXPECT_EQ(EditText(layout::idEdtSound), SoundFile);
    // The sound box starts empty, so only the first showing leaves Update enabled.
    EXPECT_EQ(UpdateEnabled(), first);
    first = false;

    tray_.calls.clear();
    form().btnUpdateClick();
    EXPECT_EQ(MagneticLevel, c.stored);
    EXPECT_FALSE(UpdateEnabled());
    ExpectCalls(tray_.calls, {{NIM_MODIFY, Look::Active}});
  }
}

TEST_F(MainWindowTest, UpdateAppliesTheCheckBoxesEveryTime) {
  struct Case {
    bool enable;
    bool sound;
    Look look;
  };
  form().FormShow();
  for (const Case c : {Case{true, true, Look::Active}, Case{false, false, Look::Paused},
                       Case{false, true, Look::Paused}, Case{true, false, Look::Active}}) {
    SCOPED_TRACE(std::string(c.enable ? "enable" : "disable") + (c.sound ? ", sound" : ", quiet"));
    SendMessageA(form().Control(layout::idChkEnable), BM_SETCHECK, c.enable ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(form().Control(layout::idChkSound), BM_SETCHECK, c.sound ? BST_CHECKED : BST_UNCHECKED, 0);
    tray_.calls.clear();
    form().btnUpdateClick();
    EXPECT_EQ(SnapActive, c.enable);
    EXPECT_EQ(SoundEnable, c.sound);
    EXPECT_TRUE(TimersEnabled(c.enable));
    ExpectCalls(tray_.calls, {{NIM_MODIFY, c.look}});
  }
  // The sound box is taken as it is, the empty text included.
  SetWindowTextA(form().Control(layout::idEdtSound), "");
  form().btnUpdateClick();
  EXPECT_EQ(SoundFile, "");
}

// ---- The standard error box -----------------------------------------------------------------

TEST_F(MainWindowTest, AnEscapingErrorIsShownInTheErrorBox) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::string text;
  };
  const Case cases[] = {
      {"plain", [] { throw std::runtime_error("boom"); }, "boom."},
      {"ends in a full stop", [] { throw std::runtime_error("done."); }, "done."},
      {"ends in a blank", [] { throw std::runtime_error("blank "); }, "blank "},
      {"ends in a dash", [] { throw std::runtime_error("dash-"); }, "dash-"},
      {"ends in a slash", [] { throw std::runtime_error("slash/"); }, "slash/."},
      // Errors the C++ library raises, through the throw helpers kuvella.exe brings its own of.
      {"a string too long", [] { std::string(1, 'x').reserve(std::string().max_size() + 1); },
       "basic_string::_M_create."},
      {"a position past the end",
       [] {
         const std::string text("abc");
         (void)text.substr(text.size() + 2);
       },
       "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
      {"timer refused", [] { throw EOutOfResources(texts::kJapanese.errTimer); },
       std::string(texts::kJapanese.errTimer) + "."},
      {"level box not a number",
       [this] {
         SetWindowTextA(form().Control(layout::idEdtLeft), "12a");
         form().edtLeftExit();
       },
       "'12a' は整数ではありません."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool returned = false;
    const BoxSeen seen = CloseErrorBoxOf([&] {
      app_->Guard(c.raise);
      returned = true;
    });
    EXPECT_TRUE(returned);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.caption, "Kuvella");
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.buttons, 1);
  }
  EXPECT_EQ(EditText(layout::idEdtLeft), "12a") << "the bad text stays in the box";
}

// ---- Kuvella's texts on any code page, in each language --------------------------------------
// They hold whatever the system's code page; tools/test also runs them under 1252 and 65001.
// The language is chosen once, before any window is made, as the program's entry does.

using testtext::FromAnsi;
using testtext::LanguageTexts;

class AnyCodePage : public MainWindowTest, public ::testing::WithParamInterface<const LanguageTexts*> {
 protected:
  void SetUp() override {
    texts::Use(Texts().setting == std::string("ja") ? texts::Language::Japanese
                                                    : texts::Language::English);
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    texts::Use(texts::Language::Japanese);
  }
  static const LanguageTexts& Texts() { return *GetParam(); }
  std::wstring WideText(int id) {
    wchar_t buffer[512] = {};
    GetWindowTextW(form().Control(id), buffer, static_cast<int>(std::size(buffer)));
    return buffer;
  }
};

TEST_P(AnyCodePage, SettingsWindowShowsTheTextsInTheLanguagesFont) {
  using namespace layout;
  static_assert(idLabel1 == 100 && idLabel2 == 101 && idLabel3 == 103 && idBtnOK == 106 &&
                    idBtnCancel == 107 && idBtnUpdate == 108 && idChkEnable == 109 &&
                    idMemo1 == testtext::kMemoId && idChkSound == 111 && idButton1 == 113 &&
                    idTabSettings == testtext::kTabsId && idChkSnapResize == 115 &&
                    idChkSnapCovered == 116 && idLabel4 == 117 && idBtnAdd == 120 &&
                    idBtnRemove == 121,
                "the ids the expected texts are kept by");
  std::vector<testtext::ControlText> rows = testtext::CaptionedControls(Texts());
  rows.push_back({idMemo1, Texts().memo});
  for (const testtext::ControlText& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(WideText(r.id), r.text);
    LOGFONTW font{};
    const auto h = reinterpret_cast<HFONT>(SendMessageW(form().Control(r.id), WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectW(h, sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_STREQ(font.lfFaceName, Texts().fontName);
    EXPECT_EQ(font.lfCharSet, Texts().fontCharset);
    EXPECT_EQ(font.lfHeight, MulDiv(layout::kFontHeight, form().Dpi(), 96));
  }
  // The page tabs' titles.
  HWND tabs = form().Control(idTabSettings);
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
  const wchar_t* titles[] = {Texts().tabSnapping, Texts().tabMore};
  for (int i = 0; i < 2; ++i) {
    wchar_t title[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = static_cast<int>(std::size(title));
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(title, titles[i]) << "tab " << i;
  }
}

TEST_P(AnyCodePage, MenuCaptionsAreTheLanguagesTexts) {
  // No other program's window in front: the four entries.
  const MenuWatch seen = RightReleaseOnIcon(form());
  ASSERT_TRUE(seen.opened) << "no menu window came up";
  EXPECT_EQ(seen.wideCaptions, Texts().menu);
}

TEST_P(AnyCodePage, TheMenusEntryForAProgramNamesItInTheLanguage) {
  OtherProgram notepad;
  ASSERT_TRUE(notepad.InFront()) << "notepad did not come to the front";
  const MenuWatch seen = RightReleaseOnIcon(form());
  ASSERT_TRUE(seen.opened) << "no menu window came up";
  std::wstring entry = Texts().menuLeaveAlone;
  entry.replace(entry.find(L"%s"), 2, L"notepad.exe");
  std::vector<std::wstring> want = Texts().menu;
  want.insert(want.begin() + 1, entry);
  EXPECT_EQ(seen.wideCaptions, want);
  // Every entry's access key is its own.
  std::vector<wchar_t> keys;
  for (const std::wstring& caption : seen.wideCaptions) {
    const std::size_t amp = caption.find(L'&');
    if (amp == std::wstring::npos) continue;
    const auto key = static_cast<wchar_t>(std::towupper(caption[amp + 1]));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << static_cast<char>(key) << " twice";
    keys.push_back(key);
  }
  EXPECT_EQ(keys.size(), 4u);
}

TEST_P(AnyCodePage, TrayTipsAreTheLanguagesTexts) {
  struct Step {
    bool active;
    const wchar_t* tip;
  };
  for (const Step s : {Step{false, Texts().tipPaused}, Step{true, Texts().tipActive}}) {
    tray_.calls.clear();
    form().SetSnapActive(s.active);
    ASSERT_EQ(tray_.calls.size(), 1u);
    EXPECT_STREQ(tray_.calls[0].record.szTip, s.tip);
  }
}

TEST_P(AnyCodePage, ErrorBoxJoinsEachPartInItsOwnCodePage) {
  // Typed text and paths are data in the ANSI code page; the rest is Kuvella's own text.
  const std::wstring word = testtext::LocalWord();
  ASSERT_FALSE(word.empty()) << "the code page holds no word beyond ASCII";
  const std::string typed = testtext::ToAnsi(word);
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::wstring text;
  };
  const Case cases[] = {
      {"timer refused",
       [] {
         // A timer the system refuses: one for a window that does not exist.
         TTimer timer(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0)), 77, 10, false);
         timer.SetEnabled(true);
       },
       Texts().errTimer},
      {"menu refused", [] { throw EOutOfResources(texts::Current().errMenu); }, Texts().errMenu},
      {"level box not a number",
       [&] {
         SetWindowTextA(form().Control(layout::idEdtLeft), typed.c_str());
         form().edtLeftExit();
       },
       L"'" + word + Texts().notIntegerTail},
      {"settings file not writable",
       [] {
         // A directory where the file should be.
         if (!CreateDirectoryA(IniPath().c_str(), nullptr)) throw std::runtime_error("no directory");
         struct Remove {
           ~Remove() { RemoveDirectoryA(IniPath().c_str()); }
         } remove;
         frmMain->FormClose();
       },
       FromAnsi(IniPath()) + Texts().writeTail},
      {"a message of the runtime", [] { throw std::runtime_error("boom"); }, L"boom."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BoxSeen seen = CloseErrorBoxOf([&] { app_->Guard(c.raise); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.wideCaption, L"Kuvella");
    EXPECT_EQ(seen.wideText, c.text);
  }
}

// Named so that the code page sessions' filter (AnyCodePage*) takes them.
INSTANTIATE_TEST_SUITE_P(AnyCodePageLanguages, AnyCodePage,
                         ::testing::Values(&testtext::kJapaneseTexts, &testtext::kEnglishTexts),
                         [](const ::testing::TestParamInfo<const LanguageTexts*>& row) {
                           return std::string(row.param->name);
                         });

// ---- Both tables ------------------------------------------------------------------------------

TEST(TextTables, EveryTextIsThereInBothLanguages) {
  for (const texts::Table* t : {&texts::kJapanese, &texts::kEnglish}) {
    for (const char* text : {t->tipActive, t->tipPaused, t->menuSettings, t->menuAbout,
                             t->menuExit, t->fontName, t->label1, t->label2, t->label3, t->btnOK,
                             t->btnCancel, t->btnUpdate, t->chkEnable, t->chkSound, t->button1,
                             t->memo, t->tabSnapping, t->tabMore, t->chkSnapResize,
                             t->chkSnapCovered, t->label4, t->btnAdd, t->btnRemove,
                             t->errTimer, t->errMenu, t->errWriteTail,
                             t->errNotIntegerTail, t->waveTitle, t->waveFilter}) {
      ASSERT_NE(text, nullptr);
      EXPECT_NE(text[0], '\0');
    }
  }
}

// The letter after "&", upper case; 0 for none.
wchar_t AccessKey(const std::wstring& text) {
  const std::size_t amp = text.find(L'&');
  if (amp == std::wstring::npos || amp + 1 >= text.size()) return 0;
  return static_cast<wchar_t>(std::towupper(text[amp + 1]));
}

TEST(TextTables, NoTwoControlsOfAWindowShareAnAccessKey) {
  for (const texts::Table* t : {&texts::kJapanese, &texts::kEnglish}) {
    const auto unique = [](std::initializer_list<const char*> captions, const char* where) {
      std::vector<wchar_t> seen;
      for (const char* caption : captions) {
        const wchar_t key = AccessKey(WideFrom932(caption));
        if (key == 0) continue;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0)
            << where << ": " << static_cast<char>(key) << " twice";
        seen.push_back(key);
      }
      return seen.size();
    };
    EXPECT_EQ(unique({t->btnOK, t->btnCancel, t->btnUpdate, t->chkEnable, t->chkSound, t->button1},
                     "settings window"),
              t == &texts::kJapanese ? 6u : 5u);
    EXPECT_EQ(unique({t->menuSettings, t->menuAbout, t->menuExit}, "tray menu"), 3u);
  }
}

// Each page's access keys, together with those of the three buttons below the pages, as the
// layout table gives them: every row a page gains is checked too.
TEST(TextTables, EachPagesAccessKeysAreUniqueWithTheButtons) {
  for (const texts::Table* t : {&texts::kJapanese, &texts::kEnglish}) {
    for (const layout::Page page : layout::kPages) {
      std::vector<std::pair<wchar_t, const char*>> seen;
      for (const layout::ControlRow& c : layout::kControls) {
        if (c.page != page && c.page != layout::Page::Window) continue;
        if (!c.text) continue;
        const wchar_t key = AccessKey(WideFrom932(t->*c.text));
        if (key == 0) continue;
        for (const auto& [other, name] : seen) {
          EXPECT_NE(key, other) << c.name << " and " << name << " share "
                                << static_cast<char>(key);
        }
        seen.emplace_back(key, c.name);
      }
      // Page 2: its two check boxes, its label, Add, Remove, Cancel, Update (and OK in Japanese).
      if (page == layout::Page::More) {
        EXPECT_GE(seen.size(), t == &texts::kJapanese ? 8u : 7u);
      }
    }
  }
}

// ---- No text is clipped -------------------------------------------------------------------------
// Each text's extent, in the control's own font, against the room the control gives it, in
// both languages at 96 and 144 DPI. tools/test runs these in the 144 DPI session too.

struct ClipCase {
  texts::Language language;
  int dpi;
};

std::string ClipCaseName(const ::testing::TestParamInfo<ClipCase>& info) {
  return std::string(info.param.language == texts::Language::English ? "English" : "Japanese") +
         "At" + std::to_string(info.param.dpi) + "Dpi";
}

class NoClipping : public MainWindowTest, public ::testing::WithParamInterface<ClipCase> {
 protected:
  void SetUp() override {
    texts::Use(GetParam().language);
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    texts::Use(texts::Language::Japanese);
  }

  // The text's size in the control's font, as DrawText lays it out.
  static SIZE Extent(HWND control, const std::wstring& text, UINT format) {
    HDC dc = GetDC(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
  }
  static int ClientWidth(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    return r.right - r.left;
  }
  static std::wstring Text(HWND control) {
    wchar_t buffer[512] = {};
    GetWindowTextW(control, buffer, static_cast<int>(std::size(buffer)));
    return buffer;
  }
};

TEST_P(NoClipping, EveryTextFitsItsControl) {
  const int dpi = GetParam().dpi;
  // What a move to a display of that DPI does.
  RECT window{};
  GetWindowRect(form().Handle(), &window);
  SendMessageW(form().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
  ASSERT_EQ(form().Dpi(), dpi);
  const auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };

  for (const layout::ControlRow& row : layout::kControls) {
    const layout::ControlRow c = layout::RowFor(row, GetParam().language);
    if (!c.text) continue;  // only the language's texts: the boxes hold data
    SCOPED_TRACE(c.name);
    HWND h = form().Control(c.id);
    const std::wstring text = Text(h);
    ASSERT_FALSE(text.empty());
    const int client = ClientWidth(h);
    RECT outer{};
    GetWindowRect(h, &outer);
    EXPECT_EQ(outer.right - outer.left, scale(c.width)) << "the layout's width, scaled";
    switch (c.kind) {
      case layout::Kind::Label: {
        // A label that underlines an access key does not show its "&".
        const bool prefix = (GetWindowLongW(h, GWL_STYLE) & SS_NOPREFIX) == 0;
        const SIZE e = Extent(h, text, DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
        EXPECT_LE(e.cx, client) << "\"" << testtext::ToAnsi(text) << "\" is " << e.cx << " px wide";
        break;
      }
      case layout::Kind::Button: {
        // The frame and the focus rectangle take a few pixels on each side.
        const SIZE e = Extent(h, text, DT_SINGLELINE);
        EXPECT_LE(e.cx, client - 2 * scale(4)) << "\"" << testtext::ToAnsi(text) << "\" is "
                                               << e.cx << " px wide";
        break;
      }
      case layout::Kind::CheckBox: {
        // The box itself and the gap after it come first.
        const SIZE e = Extent(h, text, DT_SINGLELINE);
        EXPECT_LE(e.cx, client - scale(13 + 4)) << "\"" << testtext::ToAnsi(text) << "\" is "
                                                << e.cx << " px wide";
        EXPECT_LE(e.cy, scale(c.height) + scale(2)) << "the text is taller than its row";
        break;
      }
      default:
        break;  // the memo wraps its lines, breaking a word too long for it, and scrolls
    }
  }
  // Nothing reaches past the window's client area.
  RECT client{};
  GetClientRect(form().Handle(), &client);
  for (const layout::ControlRow& c : layout::kControls) {
    SCOPED_TRACE(c.name);
    RECT r{};
    GetWindowRect(form().Control(c.id), &r);
    MapWindowPoints(nullptr, form().Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, client.right);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, client.bottom);
  }

  // The tabs: each title fits its tab, the tabs fit in one row, and every control of a page
  // lies within the room the tabs give the pages, below their header.
  HWND tabs = form().Control(layout::idTabSettings);
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0),
            static_cast<LRESULT>(std::size(layout::kPages)));
  EXPECT_EQ(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0), 1);
  const int tabsWidth = ClientWidth(tabs);
  for (std::size_t i = 0; i < std::size(layout::kPageTitles); ++i) {
    const std::wstring title = WideFrom932(texts::Current().*layout::kPageTitles[i]);
    SCOPED_TRACE(testtext::ToAnsi(title));
    RECT item{};
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item)));
    const SIZE e = Extent(tabs, title, DT_SINGLELINE);
    EXPECT_LE(e.cx, item.right - item.left - 2 * scale(3)) << "the title is " << e.cx << " px wide";
    EXPECT_LE(e.cy, item.bottom - item.top) << "the title is taller than its tab";
    EXPECT_LE(item.right, tabsWidth) << "the tab reaches past the tabs";
  }
  RECT room{};
  GetWindowRect(tabs, &room);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&room));
  MapWindowPoints(nullptr, form().Handle(), reinterpret_cast<POINT*>(&room), 2);
  for (const layout::ControlRow& c : layout::kControls) {
    if (c.page == layout::Page::Window) continue;
    SCOPED_TRACE(c.name);
    RECT r{};
    GetWindowRect(form().Control(c.id), &r);
    MapWindowPoints(nullptr, form().Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GE(r.left, room.left);
    EXPECT_GE(r.top, room.top) << "under the tabs' header";
    EXPECT_LE(r.right, room.right);
    EXPECT_LE(r.bottom, room.bottom);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguagesBothDpis, NoClipping,
    ::testing::Values(ClipCase{texts::Language::Japanese, 96}, ClipCase{texts::Language::Japanese, 144},
                      ClipCase{texts::Language::English, 96}, ClipCase{texts::Language::English, 144}),
    ClipCaseName);

}  // namespace
}  // namespace kuvella
