#pragma once
// Helpers for the end-to-end tests: they drive a real kuvella.exe, started from a folder of
// its own, through the desktop the way a user and Windows would, and watch what it does to
// windows, the tray and its settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include "CodePageText.h"
#include "WindowKit.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// RECT lives in the global namespace, so its comparison and printing live there too.
bool operator==(const RECT& a, const RECT& b);
void PrintTo(const RECT& r, std::ostream* os);

namespace e2e {

// Milliseconds. (<chrono> does not compile with -fexec-charset=CP932.)
struct Millis {
  constexpr explicit Millis(unsigned v) : value(v) {}
  constexpr unsigned count() const { return value; }
  unsigned value;
};
// Generous: Wine on a loaded machine can be slow, and a bound is only there to end a hang.
inline constexpr Millis kDeadline{10000};
// How long "nothing happens" is watched: many ticks of the slow adjuster.
inline constexpr Millis kQuiet{1500};

// Kuvella's control ids (res/Layout.h) and its window classes.
enum : int {
  idLabel1 = 100, idLabel2 = 101, idLabel3 = 103, idEdtLeft = 104, idUpdMagneticLevel = 105, idBtnOK = 106, idBtnCancel = 107, idBtnUpdate = 108,
  idChkEnable = 109, idMemo1 = 110, idChkSound = 111, idEdtSound = 112, idButton1 = 113,
  idTabSettings = 114, idChkSnapResize = 115, idChkSnapCovered = 116, idLabel4 = 117,
  idLstLeaveAlone = 118, idCmbProgram = 119, idBtnAdd = 120, idBtnRemove = 121,
  idLabel5 = 122, idHkPauseKey = 123, idLabel6 = 124, idChkLogOn = 125, idLabel7 = 126,
  idChkResizeTogether = 127, idLabel8 = 128, idEdtWindowGap = 129, idUpdWindowGap = 130,
  idLabel9 = 131, idLabel10 = 132, idEdtScreenGap = 133, idUpdScreenGap = 134, idLabel11 = 135,
};
inline constexpr char kMainClass[] = "TfrmMain";
inline constexpr char kAppClass[] = "TApplication";
inline constexpr char kTipActive[] = "Kuvella";
inline constexpr char kTipPaused[] = "Kuvella(休憩中)";

// ---- Waiting ---------------------------------------------------------------------------------

// Handles every message waiting for this thread: our test windows must answer Kuvella's quick
// probe before a snap, or Kuvella leaves them where they are, and then take the move.
void PumpMessages();
// Pumps messages until done() is true or the deadline passes; returns done()'s last answer.
bool WaitUntil(const std::function<bool()>& done, Millis deadline = kDeadline);
// Pumps messages for the whole period (to vary when something happens, never to wait for it).
void PumpFor(Millis period);
// Pumps messages for the whole period; false as soon as stillTrue() turns false.
bool HoldsFor(const std::function<bool()>& stillTrue, Millis period = kQuiet);

// ---- Files -----------------------------------------------------------------------------------

std::string WindowsPath(const std::string& path);  // a Linux path from the environment → Z:\...
std::string DistDir();                             // where kuvella.exe and its files were built
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
void RemoveTree(const std::string& path);
// The value of section/key in an INI file, or nullopt when the key is missing.
std::optional<std::string> IniValue(const std::string& iniPath, const std::string& key,
                                    const std::string& section = "Setting");
// A section's lines, as the profile calls read them: "key=value", or a line as it is.
std::vector<std::string> IniSectionLines(const std::string& iniPath, const std::string& section);

// ---- Windows of our own ----------------------------------------------------------------------

RECT MakeRect(int left, int top, int right, int bottom);
RECT RectOf(HWND h);
using testkit::ClassOf;
DWORD ProcessOf(HWND h);

// A plain visible top-level window of the test process, destroyed with the object. (An
// overlapped window is at least 116 x 27 under Wine; a WS_POPUP one can be smaller.)
class TestWindow {
 public:
  explicit TestWindow(const RECT& r, const char* title = "e2e probe",
                      DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  RECT Rect() const { return RectOf(hwnd_); }
  // Puts the window at r on top and makes it the foreground window, then lets it rest there.
  void Place(const RECT& r);
  void Activate();
  void Destroy();

 private:
  HWND hwnd_ = nullptr;
};

// Waits until the window's rectangle is r.
bool WaitForRect(HWND h, const RECT& r, Millis deadline = kDeadline);
// True when the window keeps rectangle r for the whole period.
bool StaysAt(HWND h, const RECT& r, Millis period = kQuiet);

// ---- Kuvella's windows -----------------------------------------------------------------------

std::vector<HWND> TopLevelWindowsOf(DWORD pid);
HWND FindTopLevel(DWORD pid, const char* cls, const char* caption = nullptr, bool visibleOnly = false);
// WM_GETTEXT through the message system: it works for controls of another process.
std::string TextOf(HWND h);
std::wstring WideTextOf(HWND h);   // the same in UTF-16
using testkit::WideCaptionOf;
LRESULT SendTo(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
inline void SetText(HWND h, const std::string& text) {
  SendTo(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
// The page tabs of a tab control of another process: each title, in UTF-16, and where it
// lies on the screen. Read through that process's memory, as the messages carry pointers.
struct TabItem {
  std::wstring title;
  RECT rect;
};
std::vector<TabItem> TabItemsOf(HWND tabs);
// The items of a list box, or of a combo box's list, of another process, in the ANSI code page.
std::vector<std::string> ListItemsOf(HWND list);
std::vector<std::string> ComboItemsOf(HWND combo);
using testkit::MessageBoxText;
using testkit::MessageBoxWideText;
void CloseMessageBox(HWND box);        // its OK button

class Kuvella {
 public:
  // Starts exe (its folder is the working directory) and waits until its message loop runs.
  static std::unique_ptr<Kuvella> Start(const std::string& exe);
  ~Kuvella();
  Kuvella(const Kuvella&) = delete;
  Kuvella& operator=(const Kuvella&) = delete;

  DWORD pid() const { return pid_; }
  DWORD tid() const { return tid_; }
  HWND Main() const { return main_; }
  HWND App() const { return app_; }
  HWND Control(int id) const { return GetDlgItem(main_, id); }

  // The tray icon's callback, as the shell delivers it (WM_USER to the main window).
  void TrayPost(LPARAM mouseMessage, WPARAM iconId = 1) const;
  // The same, waiting until it has been handled.
  void TraySend(LPARAM mouseMessage, WPARAM iconId = 1) const;

  bool Running() const;
  bool WaitExit(Millis deadline = kDeadline) const;
  DWORD ExitCode() const;
  HWND FindMenu(Millis deadline = kDeadline) const;      // the open popup menu, "#32768"
  HWND FindErrorBox(Millis deadline = kDeadline) const;  // a "Kuvella" message box
  HWND FocusWindow() const;                              // its thread's keyboard focus
  bool SettingsShown() const { return IsWindowVisible(main_) != 0; }

  // Opens the tray menu and picks an entry with the keyboard: Down n times (n > 0), or Up
  // -n times, then Return.
  void ChooseMenuEntry(int steps) const;
  void ShowSettings() const;  // the menu's first entry; waits until the window shows

  // WM_CLOSE, then a wait; closes an error box on the way; terminates as a last resort.
  void End();
  // Ends it at once, as a crash or the task manager would: nothing of its close runs.
  void Kill();

 private:
  Kuvella() = default;
  PROCESS_INFORMATION pi_{};
  DWORD pid_ = 0;
  DWORD tid_ = 0;
  HWND main_ = nullptr;
  HWND app_ = nullptr;
};

// ---- The settings window's pages -------------------------------------------------------------

// The page the settings window's tabs show: 0 or 1.
int PageShownBy(const Kuvella& k);
// A click of the pointer on the page's tab, as a user's hand makes it; it then shows.
::testing::AssertionResult ClickTab(const Kuvella& k, int page);

// The settings window's second page, shown with Ctrl+Tab through X unless the window shows it
// already (it shows the page it showed last). The window is put in the foreground first.
::testing::AssertionResult ShowSecondPage(const Kuvella& k);

// Starts exe as a user would start it again (its folder the working directory) and waits for
// it to end: its exit code, or nullopt when it still ran at the deadline (it is ended then).
std::optional<DWORD> RunToExit(const std::string& exe, Millis deadline);

// Runs a console program (Wine's reg.exe, say) to its end: its exit code and what it wrote to
// its standard output. Fails the test when it does not end within the deadline.
struct CommandResult {
  DWORD exitCode;
  std::string output;
};
CommandResult RunCommand(const std::string& commandLine, Millis deadline = kDeadline);

// ---- Tray ------------------------------------------------------------------------------------

struct TrayEntry {
  HWND window;           // the icon's child window in Wine's tray
  std::string tip;       // in the ANSI code page; empty when it cannot be read
  std::wstring wideTip;  // the same in UTF-16, as the tray holds it
};
std::vector<TrayEntry> TrayIcons();
int TrayIconCount();
// The texts of the balloons the tray shows now.
std::vector<std::wstring> TrayBalloons();
// Tip of the icon that appeared since `before` (the icons at some earlier moment).
std::optional<std::string> NewIconTip(const std::vector<TrayEntry>& before);
std::optional<std::wstring> NewIconWideTip(const std::vector<TrayEntry>& before);

// ---- Code pages ------------------------------------------------------------------------------

using testtext::FromAnsi;
using testtext::ToAnsi;
std::wstring LocalWord();  // testtext::LocalWord(); fails the test when there is none

// ---- Real input ------------------------------------------------------------------------------

// Runs xdotool on the X display Wine draws on, the way a user's hand reaches the desktop: the
// X server, Wine's X11 driver, then the window under the pointer. Commands chain, with
// "sleep SECONDS" between them. True once xdotool has finished within the deadline.
bool Xdo(const std::string& commands, Millis deadline = kDeadline);
// A screen point as xdotool takes it: "X Y".
// A rectangle as the failure messages print it.
std::string Text(const RECT& r);
inline std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
// Screen coordinates of a point in the window's caption, found by asking the window.
std::optional<POINT> CaptionPoint(HWND h);
// The icon window that Wine's tray made for the icon that appeared since `before`.
HWND NewIconWindow(const std::vector<TrayEntry>& before);
POINT CentreOf(HWND h);

// One of Wine's own programs (notepad.exe, winemine.exe, ...), ended with the object.
class WineProgram {
 public:
  WineProgram(const char* commandLine, const char* windowClass);
  ~WineProgram();
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;
  HWND hwnd() const { return hwnd_; }
  RECT Rect() const { return RectOf(hwnd_); }

 private:
  PROCESS_INFORMATION pi_{};
  HWND hwnd_ = nullptr;
};

// ---- Fixture ---------------------------------------------------------------------------------

// Every test gets a fresh folder with kuvella.exe (and readme.txt, snap.wav) in it; whatever
// it starts is ended at teardown and the folder is removed.
class KuvellaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The folder's last name component, before SetUp makes it (may hold CP932 text).
  virtual std::string FolderName() const;
  virtual bool CopyReadme() const { return true; }
  virtual bool CopySound() const { return true; }

  const std::string& Folder() const { return folder_; }
  std::string Exe() const { return folder_ + "\\kuvella.exe"; }
  std::string IniPath() const { return folder_ + "\\kuvella.ini"; }
  std::string DefaultSound() const { return folder_ + "\\snap.wav"; }
  void WriteIni(const std::string& text) const { WriteFileBytes(IniPath(), text); }
  std::optional<std::string> Ini(const std::string& key, const std::string& section = "Setting") const {
    return IniValue(IniPath(), key, section);
  }

  // Starts a copy; the icons present before it are kept for NewIconTip.
  Kuvella& Start() { return Start(Exe()); }
  Kuvella& Start(const std::string& exe);
  // Starts a copy and opens its settings window from the tray menu.
  Kuvella& StartAndShow() {
    Kuvella& k = Start();
    k.ShowSettings();
    return k;
  }
  // WM_CLOSE to its main window, then a clean end (exit code 0) within the deadline.
  void CloseAndWait(Kuvella& k);

  // Places the probe at `from` and waits for it to reach `to`.
  ::testing::AssertionResult SnapsTo(TestWindow& probe, const RECT& from, const RECT& to);
  // Places the probe at `at` and checks it is not moved.
  ::testing::AssertionResult StaysPut(TestWindow& probe, const RECT& at);
  // A table row: StaysPut when `to` equals `from`, SnapsTo otherwise.
  ::testing::AssertionResult RestsAt(TestWindow& probe, const RECT& from, const RECT& to) {
    return from == to ? StaysPut(probe, from) : SnapsTo(probe, from, to);
  }

  std::vector<TrayEntry> iconsBefore_;

 private:
  std::string folder_;
  std::vector<std::unique_ptr<Kuvella>> started_;
};

// Tests of the user's hand through X, with Wine's notepad as the window it moves. Whatever a
// test held is let go before the next one.
class RealHandTest : public KuvellaTest {
 protected:
  void TearDown() override;
  // Wine's notepad at r, on top and shown; Kuvella is the test's to start. Each call opens
  // one more, all ended with the test.
  HWND OpenNotepad(const RECT& r);
  // Drags the window by its caption so that its top-left lands at (left, top), and keeps the
  // button held there; the release is the caller's.
  static ::testing::AssertionResult DragAndHold(HWND h, int left, int top);
  // Takes the window by the border or corner `hit` (HTRIGHT, HTBOTTOMRIGHT, ...) and drags it
  // until the window is `to`, keeping the button held there; the release is the caller's.
  ::testing::AssertionResult DragBorderAndHold(HWND h, LRESULT hit, const RECT& to);

 private:
  std::vector<std::unique_ptr<WineProgram>> notepads_;
};

// The same in a folder whose name is Japanese: the second byte of "表" (0x95 0x5C) is a backslash.
class KuvellaJapaneseFolderTest : public KuvellaTest {
 protected:
  std::string FolderName() const override { return "表示フォルダ-" + KuvellaTest::FolderName(); }
};

// The same in a folder whose name ends in LocalWord(), right before "\kuvella.exe".
class KuvellaLocalFolderTest : public KuvellaTest {
 protected:
  std::string FolderName() const override {
    return KuvellaTest::FolderName() + "-" + ToAnsi(LocalWord());
  }
};

// ---- Snap latency ----------------------------------------------------------------------------

// Watches a window from a thread of this process, about every millisecond: when the primary
// button is let go after having been held, and when the window first lies at `target` after
// that. Start it before the drag.
class ReleaseWatch {
 public:
  ReleaseWatch(HWND h, const RECT& target);
  ~ReleaseWatch();
  ReleaseWatch(const ReleaseWatch&) = delete;
  ReleaseWatch& operator=(const ReleaseWatch&) = delete;

  // Milliseconds from the release to the window at the target, once both were seen within
  // the deadline; nullopt otherwise (Describe() then says what was seen).
  std::optional<double> Latency(Millis deadline = kDeadline);
  std::string Describe() const;

 private:
  static DWORD WINAPI Run(void* self);
  HWND h_;
  RECT target_;
  HANDLE thread_ = nullptr;
  volatile LONG stop_ = 0;
  volatile LONG sawDown_ = 0;
  LONGLONG released_ = 0;  // performance-counter ticks, 0 while not seen
  LONGLONG arrived_ = 0;
  LONGLONG frequency_ = 1;
};

}  // namespace e2e

namespace e2e {

// ---- Border drags ----------------------------------------------------------------------------

// Screen coordinates of a point on the window's sizing border where it answers `hit` (HTLEFT,
// HTRIGHT, HTBOTTOM, HTBOTTOMRIGHT, ...), found by asking the window, mid-way along any side.
std::optional<POINT> BorderPoint(HWND h, LRESULT hit);
// Lets go of the primary button and Shift, through X and, if Wine missed that, through Wine.
void ReleaseTheHand();

}  // namespace e2e
