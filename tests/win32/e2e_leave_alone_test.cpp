// Programs the user has Kuvella leave alone, end to end: Wine's notepad as the program named
// in the settings file, chosen from the tray menu after a real right click on the heart, and
// added and removed on the settings window's second page by keyboard and by pointer; this
// test program's own window as a program of another name, which snaps as ever.
#include "TestSupport.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

#include "ExpectedTexts.h"

namespace e2e {
namespace {

// Notepad's window, 500 x 350, starts at (300, 300).
constexpr int kNotepadWidth = 500, kNotepadHeight = 350;

class LeaveAlone : public RealHandTest {
 protected:
  HWND Notepad() { return OpenNotepad(NotepadAt(300, 300)); }
  static RECT NotepadAt(int left, int top) {
    return MakeRect(left, top, left + kNotepadWidth, top + kNotepadHeight);
  }
  // Drags the window by its caption to (left, top) and lets go, as a hand does.
  static ::testing::AssertionResult DropAt(HWND h, int left, int top) {
    const ::testing::AssertionResult dragged = DragAndHold(h, left, top);
    if (!Xdo("mouseup 1")) return ::testing::AssertionFailure() << "xdotool did not let go";
    return dragged;
  }
  // A right click of the pointer on the heart in Wine's tray: the menu that opens.
  HWND RightClickHeart(const Kuvella& k) const {
    HWND icon = nullptr;
    if (!WaitUntil([&] { return (icon = NewIconWindow(iconsBefore_)) != nullptr; })) return nullptr;
    if (!Xdo("mousemove " + At(CentreOf(icon)) + " sleep 0.1 click 3")) return nullptr;
    return k.FindMenu();
  }
  std::vector<std::string> Listed() const { return IniSectionLines(IniPath(), "LeaveAlone"); }
};

TEST_F(LeaveAlone, AListedProgramsWindowStaysWhereItIsDroppedAndOthersStillSnapToIt) {
  WriteIni("[Setting]\r\nMagneticLevel=8\r\n[LeaveAlone]\r\n\r\n  NOTEPAD.EXE  \r\nC:\\x\\y.exe\r\n");
  const HWND notepad = Notepad();
  TestWindow probe(MakeRect(900, 100, 1200, 300));  // this test program's: not listed
  Kuvella& k = Start();

  ASSERT_TRUE(DropAt(notepad, 5, 320));
  EXPECT_TRUE(StaysAt(notepad, NotepadAt(5, 320))) << "the listed program's window was moved";
  EXPECT_TRUE(SnapsTo(probe, MakeRect(5, 700, 305, 900), MakeRect(0, 700, 300, 900)))
      << "another program's window";
  // 5 px right of notepad's right edge: it snaps against it.
  EXPECT_TRUE(SnapsTo(probe, MakeRect(510, 350, 810, 550), MakeRect(505, 350, 805, 550)))
      << "the left-alone window offers no edges";
  // Dropped again elsewhere: judged again, and still left alone.
  ASSERT_TRUE(DropAt(notepad, 300, 6));
  EXPECT_TRUE(StaysAt(notepad, NotepadAt(300, 6)));

  CloseAndWait(k);
  EXPECT_EQ(std::vector<std::string>{"NOTEPAD.EXE"}, Listed()) << "odd lines are not written back";
}

struct MenuLanguage {
  const char* name;
  const char* setting;
};

void PrintTo(const MenuLanguage& l, std::ostream* os) { *os << l.name; }

class LeaveAloneFromTheMenu : public LeaveAlone, public ::testing::WithParamInterface<MenuLanguage> {
 protected:
  void SetUp() override {
    LeaveAlone::SetUp();
    WriteIni(std::string("[Setting]\r\nLanguage=") + GetParam().setting + "\r\n");
  }
};

TEST_P(LeaveAloneFromTheMenu, TheEntryNamesTheProgramInFrontAndChoosingItLeavesItAlone) {
  const HWND notepad = Notepad();
  Kuvella& k = Start();
  ASSERT_TRUE(DropAt(notepad, 5, 320));
  ASSERT_TRUE(WaitForRect(notepad, NotepadAt(0, 320))) << "notepad does not snap to begin with";

  // Notepad was in front; its entry's key is L in both languages.
  HWND menu = RightClickHeart(k);
  ASSERT_NE(nullptr, menu) << "no menu on a right click";
  PostMessageA(menu, WM_KEYDOWN, 'L', 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); })) << "no entry took L";

  ASSERT_TRUE(DropAt(notepad, 6, 340));
  EXPECT_TRUE(StaysAt(notepad, NotepadAt(6, 340))) << "notepad is not left alone";

  // Listed now: the entry is gone from the menu, and L chooses nothing.
  menu = RightClickHeart(k);
  ASSERT_NE(nullptr, menu);
  PostMessageA(menu, WM_KEYDOWN, 'L', 0);
  SendTo(k.Main(), WM_NULL);
  EXPECT_TRUE(HoldsFor([&] { return IsWindowVisible(menu) != 0; }, Millis{500}))
      << "an entry took L though notepad is listed";
  PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));

  CloseAndWait(k);
  EXPECT_EQ(std::vector<std::string>{"notepad.exe"}, Listed());
  EXPECT_NE(std::string::npos, ReadWholeFile(IniPath()).find("\r\n[LeaveAlone]\r\nnotepad.exe\r\n"))
      << ReadWholeFile(IniPath());
  EXPECT_EQ(GetParam().setting, Ini("Language").value_or("<missing>")) << "other keys stay";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LeaveAloneFromTheMenu,
                         ::testing::Values(MenuLanguage{"Japanese", "ja"},
                                           MenuLanguage{"English", "en"}),
                         [](const ::testing::TestParamInfo<MenuLanguage>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace e2e
