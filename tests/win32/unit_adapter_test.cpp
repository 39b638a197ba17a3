// Win32Desktop, the engine's port on user32, against real windows made by this test, and the
// code page 932 texts as the ANSI window calls carry them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Handles.h"
#include "HotKey.h"
#include "CodePageText.h"
#include "IniFile.h"
#include "LeaveAlone.h"
#include "LeaveAloneCases.h"
#include "MoreSettings.h"
#include "ProgramNames.h"
#include "TextRules.h"
#include "SystemDll.h"
#include "SystemSound.h"
#include "Texts.h"
#include "Errors.h"
#include "Timer.h"
#include "WideText.h"
#include "Win32Desktop.h"
#include "WinUtil.h"
#include "WindowKit.h"
#include "WinList.h"

namespace kuvella {
namespace {

// Unlike a RECT, this holds a width and a height. The position is in screen coordinates for
// top-level windows and in the parent's client coordinates for children.
struct Placement {
  int x, y, width, height;
};

// A top-level popup (or a child of parent) of this process; destroyed with the object.
UniqueWindow MakeWindow(const std::string& title, Placement at, bool visible,
                        HWND parent = nullptr, HMENU menu = nullptr,
                        DWORD style = WS_POPUP) {
  // A child replaces whatever style was passed, so children never carry WS_POPUP or a caption;
  // only WS_VISIBLE is added back.
  if (parent) style = WS_CHILD;
  if (visible) style |= WS_VISIBLE;
  HWND h = testkit::CreateTestWindow(title.c_str(), {at.x, at.y, at.x + at.width, at.y + at.height},
                                     style, parent ? 0 : WS_EX_TOOLWINDOW, parent, menu);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. A failed creation yields a UniqueWindow holding nullptr, and the test goes on.
  EXPECT_NE(h, nullptr) << "CreateWindowExA failed: " << GetLastError();
  return UniqueWindow(h);
}

// Converts the owned handle into the Hwnd value that the list entries and the desktop calls use,
// so the results can be compared with it.
Hwnd H(const UniqueWindow& w) { return FromHwnd(w.get()); }

RECT WindowRectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

// Puts the windows at the top of the Z order, the first one topmost.
void StackOnTop(const std::vector<HWND>& topDown) {
  // Goes from back to front and puts each window at the top in turn, so the first window in the
  // vector ends up topmost. For {a, b, c}: c goes on top, then b above c, then a above b.
  for (auto it = topDown.rbegin(); it != topDown.rend(); ++it) {
    SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Our windows among the list's entries, in the list's order.
std::vector<Hwnd> OursInListOrder(const TStringList& list, const std::vector<Hwnd>& ours) {
  // Windows of other processes that lie among ours are dropped, while the relative order of ours
  // is kept.
  std::vector<Hwnd> found;
  for (const auto& e : list.entries()) {
    if (std::find(ours.begin(), ours.end(), e.Object) != ours.end()) found.push_back(e.Object);
  }
  return found;
}

int IndexOf(const TStringList& list, std::uintptr_t object) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Objects(i) == object) return i;
  }
  // -1 means the object is not in the list; the tests compare against it to check that a window
  // was left out.
  return -1;
}

std::string Hex(const std::string& bytes) {
  // Each byte becomes two upper-case hex digits, separated by spaces, for the failure messages;
  // for example, bytes 0x41 0x0A give "41 0A".
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

void RequireCodePage932() {
  // The CP932 cases compare raw bytes, which only match when the process's ANSI code page is 932.
  ASSERT_EQ(GetACP(), 932u) << "the CP932 cases need a Japanese Wine session (tools/wine-session)";
}

// ---- The window walk --------------------------------------------------------------------------

TEST(Win32DesktopWalk, RefreshListsVisibleWindowsWithAnAreaTopmostFirst) {
  // The order under test is the one built here, from A on top down to C.
  Win32Desktop desktop;
  // Skipped windows sit between listed ones: the walk goes on past every skip.
  auto a = MakeWindow("Kuvella order A", {40, 40, 200, 100}, true);
  auto hidden = MakeWindow("Kuvella order hidden", {60, 60, 200, 100}, false);
  auto twin1 = MakeWindow("Kuvella twin", {80, 80, 200, 100}, true);
  auto flat = MakeWindow("Kuvella order flat", {100, 100, 200, 0}, true);
  auto b = MakeWindow("Kuvella order B", {120, 120, 200, 100}, true);
  auto twin2 = MakeWindow("Kuvella twin", {140, 140, 200, 100}, true);
  auto c = MakeWindow("Kuvella order C", {160, 160, 200, 100}, true);
  // The intended stacking from top to bottom. hidden is invisible and flat has zero height; both
  // are placed between windows that are listed.
  const std::vector<HWND> topDown = {a.get(),  hidden.get(), twin1.get(), flat.get(),
                                     b.get(),  twin2.get(),  c.get()};
  StackOnTop(topDown);
  // Checks that the stacking took effect before the walk, so a Z-order problem is reported here
  // and not as a wrong list.
  for (std::size_t i = 0; i + 1 < topDown.size(); ++i) {
    ASSERT_EQ(GetWindow(topDown[i], GW_HWNDNEXT), topDown[i + 1]) << "Z order not as stacked at " << i;
  }

  TStringList list;
  RefreshWindowList(list, desktop);
  std::vector<Hwnd> all;
  for (HWND h : topDown) all.push_back(FromHwnd(h));
  // hidden and flat are left out. Both twins appear even though they share a title, so entries are
  // not merged by their text.
  const std::vector<Hwnd> expected = {H(a), H(twin1), H(b), H(twin2), H(c)};
  EXPECT_EQ(OursInListOrder(list, all), expected);
  const std::vector<std::pair<Hwnd, std::string>> titles = {
      {H(a), "Kuvella order A"}, {H(twin1), "Kuvella twin"}, {H(b), "Kuvella order B"},
      {H(twin2), "Kuvella twin"}, {H(c), "Kuvella order C"}};
  for (const auto& [h, title] : titles) {
    const int i = IndexOf(list, h);
    ASSERT_GE(i, 0);
    EXPECT_EQ(list.Strings(i), title);
  }

  // The refresh replaces the content: a second one gives the same list, not a doubled one.
  const auto first = list.entries();
  RefreshWindowList(list, desktop);
  ASSERT_EQ(list.Count(), static_cast<int>(first.size()));
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Objects(i), first[static_cast<std::size_t>(i)].Object) << i;
    EXPECT_EQ(list.Strings(i), first[static_cast<std::size_t>(i)].Text) << i;
  }
}

TEST(Win32DesktopWalk, RefreshSkipsHiddenAndEmptyWindows) {
  struct Case {
    const char* what;
    int width, height;
    bool visible;
    bool listed;
  };
  // A window is listed only when it is visible and both its width and its height are above zero.
  const Case cases[] = {
      {"visible with an area", 200, 100, true, true},
      {"hidden with an area", 200, 100, false, false},
      {"visible, zero width", 0, 100, true, false},
      {"visible, zero height", 200, 0, true, false},
      {"visible, zero size", 0, 0, true, false},
      {"hidden, zero size", 0, 0, false, false},
  };
  Win32Desktop desktop;
  std::vector<UniqueWindow> windows;
  for (const Case& c : cases) {
    windows.push_back(MakeWindow(std::string("Kuvella filter ") + c.what,
                                 {300, 300, c.width, c.height}, c.visible));
    // Confirms that the window manager kept the requested size, including zero, so each
    // expectation rests on the actual rectangle.
    const RECT r = WindowRectOf(windows.back().get());
    ASSERT_EQ(r.right - r.left, c.width) << c.what;
    ASSERT_EQ(r.bottom - r.top, c.height) << c.what;
  }
  TStringList list;
  RefreshWindowList(list, desktop);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(IndexOf(list, H(windows[i])) >= 0, cases[i].listed);
  }
}

TEST(Win32DesktopWalk, ChildrenFollowTheirVisibleParentOnly) {
  Win32Desktop desktop;
  auto shown = MakeWindow("Kuvella shown parent", {400, 100, 300, 200}, true);
  auto shownChild = MakeWindow("Kuvella shown child", {10, 10, 50, 50}, true, shown.get());
  auto hiddenChildOfShown = MakeWindow("Kuvella hidden child", {70, 10, 50, 50}, false, shown.get());
  auto hiddenParent = MakeWindow("Kuvella hidden parent", {400, 400, 300, 200}, false);
  auto orphanChild = MakeWindow("Kuvella child of hidden", {10, 10, 50, 50}, true, hiddenParent.get());
  // Only the two top-level windows are restacked; the children keep their place within their
  // parents.
  StackOnTop({shown.get(), hiddenParent.get()});

  constexpr TEnumWindowsOptions visibleWithChildren =
      TEnumWindowsOption::ewChildren | TEnumWindowsOption::ewVisibleOnly;
  TStringList list;
  EnumWindowsToList(list, desktop, 0, visibleWithChildren);
  // The walk is pre-order: a parent's children come right after its own entry.
  const int parentAt = IndexOf(list, H(shown));
  ASSERT_GE(parentAt, 0);
  // Checked first, so that reading parentAt + 1 below stays inside the list.
  ASSERT_LT(parentAt + 1, list.Count());
  EXPECT_EQ(list.Objects(parentAt + 1), H(shownChild)) << "pre-order: the child follows its parent";
  EXPECT_EQ(list.Strings(parentAt + 1), "Kuvella shown child");
  EXPECT_EQ(IndexOf(list, H(hiddenChildOfShown)), -1);
  EXPECT_EQ(IndexOf(list, H(hiddenParent)), -1);
  EXPECT_EQ(IndexOf(list, H(orphanChild)), -1) << "a hidden window's children are not walked";

  // Without the visibility filter the same walk descends into both parents.
  TStringList everything;
  EnumWindowsToList(everything, desktop, 0, Bit(TEnumWindowsOption::ewChildren));
  const int hiddenAt = IndexOf(everything, H(hiddenParent));
  ASSERT_GE(hiddenAt, 0);
  ASSERT_LT(hiddenAt + 1, everything.Count());
  // With only the children option, the hidden parent is listed and its visible child follows it.
  EXPECT_EQ(everything.Objects(hiddenAt + 1), H(orphanChild));

  // The walk below one parent lists its children only, appending to what the list holds.
  TStringList below;
  // An entry already present, with object 7, must stay at index 0, because this walk appends to
  // the list.
  below.AddObject("kept", 7);
  // Starting from the parent lists only its children: the visible child, not the parent itself,
  // and not the hidden child.
  EnumWindowsToList(below, desktop, H(shown), Bit(TEnumWindowsOption::ewVisibleOnly));
  ASSERT_EQ(below.Count(), 2);
  EXPECT_EQ(below.Objects(0), 7u);
  EXPECT_EQ(below.Objects(1), H(shownChild));
}

TEST(Win32DesktopWalk, MenuBarEntriesComeDepthFirstWithTheHoldingMenu) {
  Win32Desktop desktop;
  // A bar holding a File popup (Open, Quit) and a plain Help item; the bar is handed to the window
  // through MakeWindow's menu parameter.
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 11, "Open");
  AppendMenuA(file, MF_STRING, 12, "Quit");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
  AppendMenuA(bar, MF_STRING, 13, "Help");
  // The window owns the bar from here on and destroys it with itself.
  auto withMenu = MakeWindow("Kuvella with menu", {500, 500, 300, 200}, true, nullptr, bar,
                             WS_POPUP | WS_CAPTION);
  auto plain = MakeWindow("Kuvella without menu", {520, 520, 300, 200}, true);
  StackOnTop({withMenu.get(), plain.get()});
  ASSERT_EQ(GetMenu(withMenu.get()), bar);

  TStringList list;
  EnumWindowsToList(list, desktop, 0,
                    TEnumWindowsOption::ewMenus | TEnumWindowsOption::ewVisibleOnly);
  const int at = IndexOf(list, H(withMenu));
  ASSERT_GE(at, 0);
  // Needs room for the window's entry, its four menu entries and the plain window after them, at
  // indexes at through at + 5.
  ASSERT_LT(at + 5, list.Count());
  const Hmenu barH = reinterpret_cast<Hmenu>(bar), fileH = reinterpret_cast<Hmenu>(file);
  // Each item's entry holds the menu containing it: File and Help belong to the bar, Open and Quit
  // to the popup. Depth first means Open and Quit come right after File and before Help.
  const std::vector<std::pair<std::string, Hmenu>> expected = {
      {"File", barH}, {"Open", fileH}, {"Quit", fileH}, {"Help", barH}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int k = at + 1 + static_cast<int>(i);
    EXPECT_EQ(list.Strings(k), expected[i].first) << k;
    EXPECT_EQ(list.Objects(k), expected[i].second) << k;
  }
  // A window without a menu bar adds nothing: the next window's entry comes right after it.
  EXPECT_EQ(list.Objects(at + 5), H(plain));
  // The entry after plain, when there is one, must be a window, since plain has no bar to add
  // entries.
  if (at + 6 < list.Count()) {
    EXPECT_NE(IsWindow(ToHwnd(list.Objects(at + 6))), FALSE) << "a menu entry after a window without menu";
  }
}

TEST(Win32DesktopMenus, QueriesFollowThePlatformMenu) {
  Win32Desktop desktop;
  HMENU menu = CreatePopupMenu();
  // 300 characters, to show that item text is cut at 255.
  const std::string longText(300, 'm');
  AppendMenuA(menu, MF_STRING, 1, "表示テスト");
  AppendMenuA(menu, MF_SEPARATOR, 2, nullptr);
  AppendMenuA(menu, MF_STRING, 3, longText.c_str());
  const Hmenu m = reinterpret_cast<Hmenu>(menu);

  // Menu 0 gives -1 and not 0, so a walk over it stops without reading items.
  EXPECT_EQ(desktop.menuItemCount(0), -1) << "menu 0 ends a walk at once";
  EXPECT_EQ(desktop.menuItemCount(m), 3);
  EXPECT_EQ(desktop.menuItemText(m, 0), "表示テスト");
  EXPECT_EQ(desktop.menuItemText(m, 1), "") << "a separator has no text";
  EXPECT_EQ(desktop.menuItemText(m, 2), longText.substr(0, 255));
  // A plain string item has no submenu, so subMenu gives 0.
  EXPECT_EQ(desktop.subMenu(m, 0), 0u);

  auto plain = MakeWindow("Kuvella no menu", {0, 0, 100, 100}, false);
  // A window without a bar gives menu 0.
  EXPECT_EQ(desktop.menuBar(H(plain)), 0u);
  // This menu belongs to no window, so it must be destroyed here.
  DestroyMenu(menu);
}

// ---- One window's values -------------------------------------------------------------------

TEST(Win32DesktopWindow, RectAndVisibilityFollowTheWindowManager) {
  Win32Desktop desktop;
  auto w = MakeWindow("Kuvella rect", {33, 44, 210, 120}, true);
  const RECT r = WindowRectOf(w.get());
  const auto got = desktop.windowRect(H(w));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, (Rect{r.left, r.top, r.right, r.bottom}));
  // The expected rectangle follows from the placement: 33 + 210 = 243 and 44 + 120 = 164.
  EXPECT_EQ(*got, (Rect{33, 44, 243, 164}));
  EXPECT_TRUE(desktop.isVisible(H(w)));

  // Takes a position and a size: 100 + 300 = 400 on the right and 120 + 200 = 320 at the bottom.
  desktop.moveWindow(H(w), 100, 120, 300, 200);
  EXPECT_EQ(desktop.windowRect(H(w)), (Rect{100, 120, 400, 320}));
  const RECT moved = WindowRectOf(w.get());
  EXPECT_EQ((Rect{moved.left, moved.top, moved.right, moved.bottom}), (Rect{100, 120, 400, 320}));

  // The wrapper reads afresh at every access.
  TWinInfo info(desktop, H(w));
  EXPECT_EQ(info.Left(), 100);
  // The window is moved directly, past the wrapper, to show that the wrapper does not keep the
  // values it read earlier.
  SetWindowPos(w.get(), nullptr, 7, 9, 50, 60, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(info.Left(), 7);
  EXPECT_EQ(info.Top(), 9);
  EXPECT_EQ(info.Width(), 50);
  EXPECT_EQ(info.Height(), 60);
  ShowWindow(w.get(), SW_HIDE);
  EXPECT_FALSE(info.Visible());

  // The handle value is kept after the window is destroyed, to query a window that no longer
  // exists.
  const Hwnd gone = H(w);
  w.reset();
  EXPECT_EQ(desktop.windowRect(gone), std::nullopt) << "a destroyed window has no rectangle";
  EXPECT_FALSE(desktop.isVisible(gone));
  EXPECT_EQ(desktop.windowText(gone), "");
}

TEST(Win32DesktopWindow, TitlesComeBackByteForByteAndAreCutAt255) {
  RequireCodePage932();
  Win32Desktop desktop;
  struct Case {
    const char* what;
    std::string title;
    std::string expected;
  };
  const std::string longTitle(300, 'k');
  const Case cases[] = {
      {"CP932 with a 0x5C trail byte", "表示テスト", "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67"},
      {"300 characters", longTitle, longTitle.substr(0, 255)},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh window for each case, destroyed at the end of the iteration. The list built from the
    // walk must hold the same text as windowText.
    auto w = MakeWindow(c.title, {600, 600, 200, 100}, true);
    const std::string got = desktop.windowText(H(w));
    EXPECT_EQ(got, c.expected) << Hex(got);
    TStringList list;
    RefreshWindowList(list, desktop);
    const int i = IndexOf(list, H(w));
    ASSERT_GE(i, 0);
    EXPECT_EQ(list.Strings(i), c.expected);
  }
}

TEST(Win32DesktopWindow, ModernDesktopQueriesChangeNothingHere) {
  Win32Desktop desktop;
  auto shown = MakeWindow("Kuvella frame", {200, 210, 320, 240}, true);
  auto hidden = MakeWindow("Kuvella frame hidden", {200, 210, 320, 240}, false);
  for (const UniqueWindow* w : {&shown, &hidden}) {
    const auto frame = desktop.visibleFrame(H(*w));
    // visibleFrame may give nothing; when it gives a frame, that frame must equal windowRect for
    // these frameless popups.
    if (frame) {
      EXPECT_EQ(*frame, desktop.windowRect(H(*w)).value());
    }
    EXPECT_FALSE(desktop.isCloaked(H(*w)));
  }
  // The check of other displays runs only on a single-monitor session.
  if (GetSystemMetrics(SM_CMONITORS) <= 1) {
    EXPECT_TRUE(desktop.otherDisplays().empty());
  }
  // screenSize must match the primary screen's metrics.
  const Size screen = desktop.screenSize();
  EXPECT_EQ(screen.Width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(screen.Height, GetSystemMetrics(SM_CYSCREEN));
  // Whatever window is in the foreground, the desktop must report that same window.
  EXPECT_EQ(desktop.foregroundWindow(), FromHwnd(GetForegroundWindow()));
}

TEST(Win32DesktopWindow, OnlyAWindowWithASizingBorderCountsAsResizable) {
  Win32Desktop desktop;
  auto sizable = MakeWindow("Kuvella sizable", {200, 210, 320, 240}, true, nullptr, nullptr,
                            WS_OVERLAPPEDWINDOW);
  auto dialog = MakeWindow("Kuvella fixed", {200, 210, 320, 240}, true, nullptr, nullptr,
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  auto popup = MakeWindow("Kuvella popup", {200, 210, 320, 240}, true);
  // WS_OVERLAPPEDWINDOW includes WS_THICKFRAME. A modal-frame dialog and a plain popup have none,
  // so they are not resizable.
  EXPECT_TRUE(desktop.hasSizingBorder(H(sizable)));
  EXPECT_FALSE(desktop.hasSizingBorder(H(dialog)));
  EXPECT_FALSE(desktop.hasSizingBorder(H(popup)));
}

TEST(Win32DesktopSight, SaysWhyTheUserCannotSeeAWindow) {
  Win32Desktop desktop;
  struct Row {
    const char* name;
    DWORD exStyle;
    bool visible;
    Sight sight;
  } const rows[] = {
      {"a plain window is seen", 0, true, Sight::Seen},
      {"a hidden window", 0, false, Sight::Hidden},
      {"a layered window alone is seen", WS_EX_LAYERED, true, Sight::Seen},
      {"a window transparent to the mouse alone is seen", WS_EX_TRANSPARENT, true, Sight::Seen},
      {"layered and transparent to the mouse: clicks fall through it",
       WS_EX_LAYERED | WS_EX_TRANSPARENT, true, Sight::ClickThrough},
      {"a window that never takes activation", WS_EX_NOACTIVATE | WS_EX_TOPMOST, true,
       Sight::NeverActive},
      {"hidden comes first", WS_EX_NOACTIVATE, false, Sight::Hidden},
  };
  for (const Row& r : rows) {
    // Created directly because MakeWindow has no parameter for an extended style. This RECT is
    // left, top, right, bottom, which gives a 200 by 100 window.
    UniqueWindow w(testkit::CreateTestWindow(r.name, {300, 300, 500, 400},
                                             WS_POPUP | (r.visible ? WS_VISIBLE : 0), r.exStyle));
    ASSERT_TRUE(w) << r.name;
    // A layered window is not drawn until its attributes are set; alpha 255 makes it fully opaque,
    // so only the ex-style bits differ between rows.
    if (r.exStyle & WS_EX_LAYERED) SetLayeredWindowAttributes(w.get(), 0, 255, LWA_ALPHA);
    EXPECT_EQ(desktop.sight(H(w)), r.sight) << r.name;
  }
}

TEST(Win32DesktopZOrder, TellsWhereWindowsLieInTheZOrderNow) {
  Win32Desktop desktop;
  auto a = MakeWindow("Kuvella a", {300, 300, 200, 100}, true);
  auto b = MakeWindow("Kuvella b", {320, 320, 200, 100}, true);
  auto c = MakeWindow("Kuvella c", {340, 340, 200, 100}, true);
  StackOnTop({a.get(), b.get(), c.get()});
  // The places come back in the order of the handles given; a lower place lies higher in the Z
  // order, and the topmost gets 0.
  std::vector<int> places = desktop.zPlaces({H(c), H(a), H(b)});
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[1], 0) << "a, stacked on top of all";
  EXPECT_LT(places[1], places[2]) << "a above b";
  EXPECT_LT(places[2], places[0]) << "b above c";

  // Bringing c to the top puts it at place 0 and moves a down to place 1.
  StackOnTop({c.get()});  // brought to the front: it covers what it covers now
  places = desktop.zPlaces({H(a), H(c)});
  EXPECT_EQ(places, (std::vector<int>{1, 0}));

  const Hwnd gone = H(b);
  b.reset();
  // A destroyed window gets -1, while the others keep their places.
  places = desktop.zPlaces({gone, H(c)});
  EXPECT_EQ(places, (std::vector<int>{-1, 0})) << "a window that is gone has no place";
}

TEST(Win32DesktopDpi, TheDisplaysDpiIsTheSessions) {
  Win32Desktop desktop;
  auto w = MakeWindow("Kuvella dpi", {300, 300, 200, 100}, true);
  // The screen DC's vertical logical DPI is the session's value, which displayDpi must report for
  // this window.
  HDC dc = GetDC(nullptr);
  const int system = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(desktop.displayDpi(H(w)), system);
}

// ---- DLLs from the system folder ----------------------------------------------------------------

// ---- Programs left alone ---------------------------------------------------------------------

class LeaveAloneBySystemMatch : public ::testing::TestWithParam<LeaveAloneCase> {};

// The rule's table again, with the system's own file-name pattern match (PathMatchSpecA).
TEST_P(LeaveAloneBySystemMatch, FollowsTheListAsTheFileHoldsIt) {
  const LeaveAloneCase& c = GetParam();
  FileSpecMatch match;
  // Adapts FileSpecMatch into the callable that IsLeftAlone takes, so the shared cases run with
  // the system's matching.
  const auto system = [&](const std::string& name, const std::string& pattern) {
    return match(name, pattern);
  };
  // The case's lines are parsed as a section first, then the path is checked against the rules
  // from that section.
  EXPECT_EQ(c.leftAlone, IsLeftAlone(c.path, ReadLeaveAloneSection(c.lines), system));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveAloneBySystemMatch, ::testing::ValuesIn(LeaveAloneCases()),
                         [](const ::testing::TestParamInfo<LeaveAloneCase>& row) {
                           std::string name = row.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(ProgramNames, AWindowsProgramIsItsProcesssExecutable) {
  const UniqueWindow w = MakeWindow("ours", {100, 100, 200, 100}, true);
  // A window made by this test belongs to this process.
  EXPECT_EQ(ProcessOf(w.get()), GetCurrentProcessId());
  char own[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, own, MAX_PATH);
  // Both sides go through ProgramFileName with the ANSI lead-byte test, so only the executable's
  // file name is compared, not how each path is spelled.
  EXPECT_EQ(ProgramFileName(own, IsAnsiLeadByte),
            ProgramFileName(ProgramPathOf(ProcessOf(w.get())), IsAnsiLeadByte));
  // Process 0 gives an empty path, and a null window gives process 0.
  EXPECT_EQ("", ProgramPathOf(0)) << "no process";
  EXPECT_EQ(0u, ProcessOf(nullptr));
}

TEST(ProgramNames, VisibleWindowsGiveTheirProcessesButTheOneLeftOut) {
  const UniqueWindow shown = MakeWindow("shown", {100, 100, 200, 100}, true);
  const DWORD own = GetCurrentProcessId();
  const std::vector<DWORD> all = ProcessesOfVisibleWindows(0);
  // The argument 0 leaves no process out, so our own process is present.
  EXPECT_EQ(1, std::count(all.begin(), all.end(), own)) << "each process once";
  // Passing our own id leaves our process out of the result.
  const std::vector<DWORD> others = ProcessesOfVisibleWindows(own);
  EXPECT_EQ(0, std::count(others.begin(), others.end(), own));
}

TEST(Win32DesktopMovability, AWindowIsLeftAloneWhereTheShellSaysSo) {
  const UniqueWindow a = MakeWindow("a", {100, 100, 200, 100}, true);
  const UniqueWindow b = MakeWindow("b", {100, 300, 200, 100}, true);
  Win32Desktop desktop;
  // Before a leave-alone test is installed, every window is movable.
  EXPECT_EQ(Movability::Movable, desktop.movability(H(a))) << "no list: every window may move";
  std::vector<HWND> asked;
  // Records every handle asked about and answers yes for a only.
  desktop.SetLeftAloneTest([&](HWND h) {
    asked.push_back(h);
    return h == a.get();
  });
  EXPECT_EQ(Movability::LeftAlone, desktop.movability(H(a)));
  EXPECT_EQ(Movability::Movable, desktop.movability(H(b)));
  // Each movability call asks the callback exactly once, in the order of the calls.
  EXPECT_EQ((std::vector<HWND>{a.get(), b.get()}), asked) << "one question per call";
}

// ---- The settings file's leave-alone section ----------------------------------------------------

class IniSection : public ::testing::Test {
 protected:
  void SetUp() override {
    // A per-process file in the temp folder, deleted before and after each test, so each test
    // starts without the file.
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    path_ = std::string(temp) + "kuvella-section-" + std::to_string(GetCurrentProcessId()) + ".ini";
    DeleteFileA(path_.c_str());
  }
  void TearDown() override { DeleteFileA(path_.c_str()); }
  std::string FileText() const {
    std::string text;
    HANDLE f = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    // Sized from the file, then cut to the bytes actually read, in case the read comes up short.
    text.resize(GetFileSize(f, nullptr));
    DWORD got = 0;
    ReadFile(f, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
    CloseHandle(f);
    text.resize(got);
    return text;
  }
  std::string path_;
};

TEST_F(IniSection, LinesWithoutKeysAreWrittenAndReadBackAsTheyAre) {
  const TIniFile ini(path_);
  // The key written after the section still lands in its own section, ahead of LeaveAlone. Lines
  // end in CRLF.
  ini.WriteString("Setting", "MagneticLevel", "8");
  // The last line holds a 0x5C byte as the second byte of a double-byte character; it must come
  // back unchanged.
  ini.WriteSectionLines(kLeaveAloneSection, {"mstsc.exe", "game*.exe", "\x95\x5C.exe"});
  ini.WriteString("Setting", "SoundEnable", "1");  // the profile calls keep working on the file
  EXPECT_EQ("[Setting]\r\nMagneticLevel=8\r\nSoundEnable=1\r\n[LeaveAlone]\r\nmstsc.exe\r\n"
            "game*.exe\r\n\x95\x5C.exe\r\n",
            FileText());
  EXPECT_EQ((std::vector<std::string>{"mstsc.exe", "game*.exe", "\x95\x5C.exe"}),
            ini.ReadSection(kLeaveAloneSection));

  // Written again: in its place; with no lines: gone, the rest kept.
  ini.WriteSectionLines(kLeaveAloneSection, {"vlc.exe"});
  EXPECT_EQ((std::vector<std::string>{"vlc.exe"}), ini.ReadSection(kLeaveAloneSection));
  // An empty list removes the section, header included, and keeps the Setting section as it was.
  ini.WriteSectionLines(kLeaveAloneSection, {});
  EXPECT_EQ("[Setting]\r\nMagneticLevel=8\r\nSoundEnable=1\r\n", FileText());
  EXPECT_TRUE(ini.ReadSection(kLeaveAloneSection).empty());
  EXPECT_EQ("8", ini.ReadString("Setting", "MagneticLevel", ""));
}

TEST_F(IniSection, FiveHundredProgramsComeBackInTheirOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) {
    // Each name is 42 characters, about 21,000 bytes of lines in all; they are read back through
    // the leave-alone parser with the lead-byte test.
    names.push_back("a-rather-long-program-name-number-" + std::to_string(1000 + i) + ".exe");
  }
  const TIniFile ini(path_);
  ini.WriteSectionLines(kLeaveAloneSection, names);
  EXPECT_EQ(names, ReadLeaveAloneSection(ini.ReadSection(kLeaveAloneSection), IsAnsiLeadByte));
}

TEST_F(IniSection, AFileThatCannotBeWrittenRaisesTheWriteError) {
  // A directory at the file's path makes opening the file for writing fail.
  ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr));
  const TIniFile ini(path_);
  EXPECT_THROW(ini.WriteSectionLines(kLeaveAloneSection, {"vlc.exe"}), EIniFileException);
  // TearDown's DeleteFileA cannot remove a directory, so it is removed here.
  RemoveDirectoryA(path_.c_str());
}

TEST(SystemDll, LoadsTheSystemFoldersCopyOrNothing) {
  char system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryA(system, sizeof system), 0u);
  for (const char* name : {"winmm.dll", "dwmapi.dll", "comctl32.dll"}) {
    SCOPED_TRACE(name);
    const UniqueModule m = LoadSystemDll(name);
    ASSERT_TRUE(m);
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(m.get(), path, sizeof path), 0u);
    // The folder is the path up to its last backslash. With no backslash the range is empty, and
    // the comparison with the system folder fails.
    const std::string folder(path, std::strrchr(path, '\\') ? std::strrchr(path, '\\') : path);
    EXPECT_EQ(0, lstrcmpiA(folder.c_str(), system)) << path << " is not in " << system;
  }
  // A DLL absent from the system folder gives an empty handle, not a copy from elsewhere.
  EXPECT_FALSE(LoadSystemDll("kuvella-no-such.dll"));
}

TEST(SystemSound, PlaysThroughWinmmLoadedAtTheFirstSound) {
  // No sound card here: sndPlaySoundA returns at once and nothing is heard. What is checked is
  // that the call runs, and that the sound is stopped without a crash. winmm must stay loaded
  // afterwards: its playback thread may still be finishing, and unloading it under that thread
  // crashed the process now and then.
  {
    // The inner scope ends the object's life, so the check after it sees winmm still loaded after
    // destruction.
    SystemSound sound;
    sound.Play("C:\\kuvella-no-such.wav");
    sound.Play("C:\\kuvella-no-such.wav");
    EXPECT_NE(nullptr, GetModuleHandleA("winmm.dll"));
  }
  EXPECT_NE(nullptr, GetModuleHandleA("winmm.dll"));
}

// ---- Files ------------------------------------------------------------------------------------

TEST(Win32DesktopFiles, OnlyAnExistingFileExists) {
  RequireCodePage932();
  char temp[MAX_PATH] = {};
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string root = std::string(temp) + "kuvella-adapter-" + std::to_string(GetCurrentProcessId());
  // A folder left from an earlier run with the same process id is accepted.
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  const std::string file = root + "\\snap.wav";
  const std::string japanese = root + "\\表示テスト.wav";  // 0x5C as a trail byte, not a separator
  // Named like a file but made a directory, because FileExistsA must say false for directories.
  const std::string dir = root + "\\readme.txt";
  for (const std::string& f : {file, japanese}) {
    HANDLE h = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << f << " error " << GetLastError();
    CloseHandle(h);
  }
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);

  struct Case {
    const char* what;
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {"a file", file, true},
      {"a file with a CP932 name", japanese, true},
      {"a directory", dir, false},
      {"a missing file", root + "\\missing.wav", false},
      {"a file in a missing directory", root + "\\nowhere\\snap.wav", false},
      {"the empty path", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FileExistsA(c.path), c.exists);
  }

  // Files and the subdirectory are removed first, because RemoveDirectoryA removes only an empty
  // folder.
  DeleteFileA(file.c_str());
  DeleteFileA(japanese.c_str());
  RemoveDirectoryA(dir.c_str());
  RemoveDirectoryA(root.c_str());
}

// ---- Texts as the ANSI window calls carry them ------------------------------------------------

TEST(Texts, PausedTipIsExactlyTheseCp932Bytes) {
  const unsigned char expected[] = {0x4B, 0x75, 0x76, 0x65, 0x6C, 0x6C, 0x61, 0x28,
                                    0x8B, 0x78, 0x8C, 0x65, 0x92, 0x86, 0x29};
  // The length is checked first, so memcmp never reads past the end of a shorter text; on a
  // mismatch Hex prints the bytes got.
  ASSERT_EQ(std::strlen(texts::kJapanese.tipPaused), sizeof expected);
  EXPECT_EQ(std::memcmp(texts::kJapanese.tipPaused, expected, sizeof expected), 0) << Hex(texts::kJapanese.tipPaused);
  EXPECT_STREQ(texts::kJapanese.tipActive, "Kuvella");
  EXPECT_STREQ(texts::kAppTitle, "Kuvella");
  // Narrow literals in this file must carry CP932 bytes, since the other Japanese literals are
  // compared as byte strings.
  EXPECT_EQ(std::string("表"), "\x95\x5C");
  EXPECT_EQ(std::string(texts::kJapanese.errTimer),
            "\x83\x5E\x83\x43\x83\x7D\x81\x5B\x82\xF0\x8E\xE6\x93\xBE\x82\xC5\x82\xAB\x82\xDC"
            "\x82\xB9\x82\xF1");
}

TEST(Texts, CaptionsSurviveTheAnsiTitleCalls) {
  RequireCodePage932();
  const char* const cases[] = {
      texts::kJapanese.tipActive, texts::kJapanese.tipPaused, texts::kJapanese.menuSettings, texts::kJapanese.menuAbout,
      texts::kJapanese.menuExit,  texts::kMainCaption, texts::kJapanese.errTimer,  texts::kJapanese.errMenu,
      texts::kJapanese.waveTitle, texts::kJapanese.fontName,  "表",               "ソ", "能", "表示テスト",
  };
  // One hidden window with an empty caption is reused for every text; each SetWindowTextA
  // overwrites the previous caption.
  auto w = MakeWindow("", {0, 0, 100, 100}, false);
  for (const char* text : cases) {
    SCOPED_TRACE(Hex(text));
    ASSERT_TRUE(SetWindowTextA(w.get(), text));
    char buffer[256] = {};
    GetWindowTextA(w.get(), buffer, sizeof buffer);
    // Any byte changed on the way through the ANSI calls shows up here, with both texts printed in
    // hex.
    EXPECT_EQ(std::string(buffer), std::string(text)) << Hex(buffer);
  }
}

// ---- Texts as the wide calls carry them, on any code page -----------------------------------

TEST(AnyCodePageTexts, OwnTextsConvertFrom932WhateverTheCodePage) {
  struct Row {
    const char* cp932;
    const wchar_t* wide;
  };
  const Row rows[] = {
      {texts::kJapanese.tipActive, L"Kuvella"},
      {texts::kJapanese.tipPaused, L"Kuvella(休憩中)"},
      {texts::kJapanese.menuSettings, L"設定(&S)"},
      {texts::kJapanese.menuAbout, L"バージョン情報(&A)..."},
      {texts::kJapanese.menuExit, L"終了(&X)"},
      {texts::kJapanese.fontName, L"ＭＳ Ｐゴシック"},
      {texts::kJapanese.errTimer, L"タイマーを取得できません"},
      {texts::kJapanese.errMenu, L"システム リソースが足りません"},
      {texts::kJapanese.errWriteTail, L" に書き込めません"},
      {texts::kJapanese.waveTitle, L"WAVファイル"},
      {texts::kJapanese.waveFilter, L"WAVサウンド (*.wav)|*.wav"},
      {"表", L"表"},
      {"", L""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(Hex(r.cp932));
    // WideFrom932 must convert from code page 932 whatever the process's ANSI code page is.
    EXPECT_EQ(WideFrom932(r.cp932), r.wide);
  }
  // The code units themselves: 休 憩 中.
  const std::wstring paused = WideFrom932(texts::kJapanese.tipPaused);
  // 12 UTF-16 units in all; units 8 to 10 are the three characters named above.
  ASSERT_EQ(paused.size(), 12u);
  EXPECT_EQ(paused.substr(8, 2), std::wstring({wchar_t{0x4F11}, wchar_t{0x61A9}}));
  EXPECT_EQ(paused[10], wchar_t{0x4E2D});
}

TEST(AnyCodePageTexts, SystemDataRoundTripsThroughTheAnsiCodePage) {
  const std::wstring word = testtext::LocalWord();
  // The round trip below means something only with a non-empty word.
  ASSERT_FALSE(word.empty());
  const std::string ansi = testtext::ToAnsi(word);
  EXPECT_EQ(WideFromAnsi(ansi), word);
  EXPECT_EQ(AnsiFromWide(word), ansi);
  EXPECT_EQ(WideFromAnsi("C:\\Tools\\snap.wav"), L"C:\\Tools\\snap.wav");
  // An empty wide string gives an empty narrow one.
  EXPECT_EQ(AnsiFromWide(L""), "");
  // Paths are walked by the ANSI code page's lead bytes: on 932 exactly the 932 walk of old,
  // on single-byte code pages and UTF-8 none at all.
  const UINT acp = GetACP();
  // All 256 byte values. On code pages other than 932, 1252 and UTF-8, nothing is checked.
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    if (acp == 932) {
      EXPECT_EQ(IsAnsiLeadByte(byte), IsLeadByte932(byte)) << c;
    } else if (acp == 1252 || acp == CP_UTF8) {
      EXPECT_FALSE(IsAnsiLeadByte(byte)) << c;
    }
  }
}

// ---- The timer component, on the platform's timers --------------------------------------------------------------------

class TimerTest : public ::testing::Test {
 protected:
  // A hidden owner per test, destroyed by UniqueWindow after each test.
  void SetUp() override { owner_ = MakeWindow("Kuvella timer owner", {0, 0, 10, 10}, false); }
  UniqueWindow owner_;
};

TEST_F(TimerTest, TicksArriveAtTheOwnerWithTheId) {
  // Owner, id, interval in milliseconds and enabled: id 7 is the one WaitForTick waits for, within
  // 5 seconds.
  TTimer timer(owner_.get(), 7, 10, true);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_TRUE(testkit::WaitForTick(owner_.get(), 7, 5000));
  timer.SetEnabled(false);
  // KillTimer fails when no timer with that id exists on the owner, which is how each check here
  // tells that the platform timer is gone.
  EXPECT_FALSE(KillTimer(owner_.get(), 7)) << "disabling stops the platform timer";
  {
    TTimer gone(owner_.get(), 8, 10, true);
  }
  EXPECT_FALSE(KillTimer(owner_.get(), 8)) << "destroying the component stops its timer";
  // Enabled, yet with interval 0 no platform timer exists.
  TTimer zero(owner_.get(), 9, 0, true);
  EXPECT_FALSE(KillTimer(owner_.get(), 9)) << "an interval of 0 runs no timer";
}

TEST_F(TimerTest, SameValueDoesNothingAndARefusedTimerRaises) {
  TTimer timer(owner_.get(), 7, 50, true);
  // Destroying the owner makes any later SetTimer for it fail, which lets the refusal be tested.
  const HWND gone = owner_.get();
  owner_.reset();
  // Probes whether the platform refuses a timer for a destroyed window; if it does not, the rest
  // cannot run.
  const UINT_PTR probe = SetTimer(gone, 99, 10, nullptr);
  if (probe != 0) {
    KillTimer(gone, 99);
    GTEST_SKIP() << "Wine gives a timer to a destroyed window; the refusal cannot be provoked";
  }
  // Values it has already: no platform call, so nothing can fail.
  EXPECT_NO_THROW(timer.SetEnabled(true));
  EXPECT_NO_THROW(timer.SetInterval(50));
  EXPECT_EQ(timer.Interval(), 50u);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Each change needs a new platform timer for the destroyed window, so each must throw
  // EOutOfResources.
  const Case cases[] = {
      {"a new interval", [&] { timer.SetInterval(60); }},
      {"enabling a stopped timer",
       [&] {
         timer.SetEnabled(false);
         timer.SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.change();
      // Reached only when the change did not throw.
      ADD_FAILURE() << "no error";
    } catch (const EOutOfResources& e) {
      EXPECT_STREQ(e.what(), "タイマーを取得できません");
      // The same message once as a literal and once as its bytes: both must match what e.what()
      // gives.
      EXPECT_STREQ(e.what(),
                   "\x83\x5E\x83\x43\x83\x7D\x81\x5B\x82\xF0\x8E\xE6\x93\xBE\x82\xC5\x82\xAB"
                   "\x82\xDC\x82\xB9\x82\xF1");
    }
  }
}

// ---- The hot-key adapter ---------------------------------------------------------------------

// Presses and lets go of modifiers and key, as the keyboard would.
void PressKeys(std::initializer_list<WORD> keys) {
  // Key-downs in the order given, then key-ups in reverse, sent in one SendInput batch so no other
  // input comes between them.
  std::vector<INPUT> input;
  for (WORD k : keys) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    input.push_back(i);
  }
  // Walks backwards: the iterator is decremented before it is dereferenced, so the first key's
  // release comes last.
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = *--it;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(i);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// The WM_HOTKEY messages that reach `window` within a while, by id.
std::vector<WPARAM> HotKeysReaching(HWND window, DWORD waitMs = 1500) {
  std::vector<WPARAM> ids;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < waitMs) {
    MSG msg;
    while (PeekMessageA(&msg, window, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) ids.push_back(msg.wParam);
    // Waits at most 10 ms, or until any input is queued, before draining again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return ids;
}

TEST(HotKey, AHeldKeyReachesItsWindowOncePerPressAndGoesWithTheObject) {
  const UniqueWindow owner = MakeWindow("hot key owner", {0, 0, 50, 50}, false);
  const UniqueWindow other = MakeWindow("another program", {0, 0, 50, 50}, false);
  {
    THotKey key(owner.get(), 3);
    ASSERT_TRUE(key.Set(MOD_CONTROL | MOD_ALT, VK_F9));
    EXPECT_TRUE(key.Held());
    // VK_MENU is the Alt key, so this presses Ctrl+Alt+F9, the key just set.
    PressKeys({VK_CONTROL, VK_MENU, VK_F9});
    // Exactly one message, carrying the object's id 3.
    EXPECT_EQ(std::vector<WPARAM>{3}, HotKeysReaching(owner.get()));
    // Held: another window cannot have it.
    EXPECT_FALSE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT, VK_F9));
    // The same key again keeps it held.
    EXPECT_TRUE(key.Set(MOD_CONTROL | MOD_ALT, VK_F9));
    EXPECT_FALSE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT, VK_F9));
    // Another key lets the first one go.
    ASSERT_TRUE(key.Set(MOD_SHIFT | MOD_ALT, VK_F9));
    EXPECT_TRUE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT, VK_F9));
    UnregisterHotKey(other.get(), 1);
    PressKeys({VK_CONTROL, VK_MENU, VK_F9});
    // Pressing the old combination now brings nothing to the owner within 500 ms.
    EXPECT_EQ(std::vector<WPARAM>{}, HotKeysReaching(owner.get(), 500)) << "the old key still held";
  }
  // The object is gone, and its key with it.
  EXPECT_TRUE(RegisterHotKey(other.get(), 1, MOD_SHIFT | MOD_ALT, VK_F9));
  UnregisterHotKey(other.get(), 1);
}

TEST(HotKey, AKeyAnotherHoldsIsRefusedAndNoKeyIsHeldThen) {
  const UniqueWindow owner = MakeWindow("hot key owner", {0, 0, 50, 50}, false);
  const UniqueWindow other = MakeWindow("another program", {0, 0, 50, 50}, false);
  // Another window holds Ctrl+Alt+F9 before the object asks for it.
  ASSERT_TRUE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT, VK_F9));
  THotKey key(owner.get(), 3);
  // The object first holds Ctrl+Shift+F9.
  ASSERT_TRUE(key.Set(MOD_CONTROL | MOD_SHIFT, VK_F9));
  // Asking for a combination that another window holds fails.
  EXPECT_FALSE(key.Set(MOD_CONTROL | MOD_ALT, VK_F9));
  EXPECT_FALSE(key.Held());
  // The key held before is let go as well: the setting names the other one now.
  EXPECT_TRUE(RegisterHotKey(other.get(), 2, MOD_CONTROL | MOD_SHIFT, VK_F9));
  UnregisterHotKey(other.get(), 2);
  UnregisterHotKey(other.get(), 1);
  // Free again, it is taken.
  EXPECT_TRUE(key.Set(MOD_CONTROL | MOD_ALT, VK_F9));
  // Clear releases the key, and Held turns false.
  key.Clear();
  EXPECT_FALSE(key.Held());
  EXPECT_TRUE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT, VK_F9));
  UnregisterHotKey(other.get(), 1);
}

}  // namespace
}  // namespace kuvella
