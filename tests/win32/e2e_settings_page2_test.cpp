// The settings window's second page, driven from outside as a user does: its tab clicked with
// the pointer, its controls shown from the settings file, applied by OK and Update, dropped by
// Cancel, and written at close; programs picked from the drop-down, added and removed by
// pointer; and the error box for a name that is no file name.
#include "TestSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <tuple>

#include "ExpectedTexts.h"

namespace e2e {
namespace {

class SettingsPage2 : public KuvellaTest {
 protected:
  void TearDown() override {
    ReleaseTheHand();
    KuvellaTest::TearDown();
  }

  static bool Checked(HWND h) { return SendTo(h, BM_GETCHECK) == BST_CHECKED; }
  static bool Hidden(const Kuvella& k) {
    return WaitUntil([&] { return !IsWindowVisible(k.Main()) && !IsWindowVisible(k.App()); });
  }
  static int ShownPage(const Kuvella& k) { return PageShownBy(k); }

  // A click of the pointer on a point of the window, or on its middle.
  static ::testing::AssertionResult ClickAt(POINT p) {
    if (Xdo("mousemove " + At(p) + " sleep 0.1 click 1")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "xdotool did not finish";
  }
  static ::testing::AssertionResult Click(HWND h) { return ClickAt(CentreOf(h)); }

  // The drop-down opened by its arrow and a program picked from its list by the pointer.
  static ::testing::AssertionResult Pick(const Kuvella& k, const std::string& name) {
    HWND combo = k.Control(idCmbProgram);
    const RECT r = RectOf(combo);
    if (!ClickAt(POINT{r.right - 6, (r.top + r.bottom) / 2})) return ::testing::AssertionFailure();
    HWND dropped = nullptr;
    if (!WaitUntil([&] {
          return (dropped = FindTopLevel(k.pid(), "ComboLBox", nullptr, true)) != nullptr;
        })) {
      return ::testing::AssertionFailure() << "the drop-down did not open";
    }
    const std::vector<std::string> items = ComboItemsOf(combo);
    const auto at = std::find(items.begin(), items.end(), name);
    if (at == items.end()) return ::testing::AssertionFailure() << name << " is not in the list";
    const auto row = static_cast<int>(at - items.begin()) -
                     static_cast<int>(SendTo(dropped, LB_GETTOPINDEX));
    const auto height = static_cast<int>(SendTo(dropped, LB_GETITEMHEIGHT));
    POINT p{8, row * height + height / 2};
    ClientToScreen(dropped, &p);
    if (!ClickAt(p)) return ::testing::AssertionFailure();
    if (!WaitUntil([&] { return TextOf(combo) == name; })) {
      return ::testing::AssertionFailure() << "the box shows '" << TextOf(combo) << "'";
    }
    return ::testing::AssertionSuccess();
  }
};

// The programs of the visible windows, as the drop-down should list them.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST_F(SettingsPage2, ATabClickShowsItsPageAndLeavesTheFocusOffTheTabs) {
  Kuvella& k = StartAndShow();
  ASSERT_EQ(0, ShownPage(k));
  EXPECT_TRUE(IsWindowVisible(k.Control(idEdtLeft)));
  EXPECT_FALSE(IsWindowVisible(k.Control(idLstLeaveAlone)));

  ASSERT_TRUE(ClickTab(k, 1));
  for (const int id : {idChkSnapResize, idChkSnapCovered, idLabel4, idLstLeaveAlone,
                       idCmbProgram, idBtnAdd, idBtnRemove, idBtnOK, idBtnCancel, idBtnUpdate}) {
    EXPECT_TRUE(IsWindowVisible(k.Control(id))) << "control " << id << " on page 2";
  }
  for (const int id : {idLabel1, idEdtLeft, idChkEnable, idMemo1, idChkSound, idEdtSound,
                       idButton1}) {
    EXPECT_FALSE(IsWindowVisible(k.Control(id))) << "control " << id << " of page 1";
  }
  EXPECT_NE(k.Control(idTabSettings), k.FocusWindow()) << "the tabs took the focus";
  EXPECT_TRUE(IsWindowVisible(k.FocusWindow())) << "the focus stayed on a hidden control";

  ASSERT_TRUE(ClickTab(k, 0));
  EXPECT_FALSE(IsWindowVisible(k.Control(idLstLeaveAlone)));
  EXPECT_EQ(k.Control(idEdtLeft), k.FocusWindow()) << "page 1's focus comes back";
  CloseAndWait(k);
}

TEST_F(SettingsPage2, SwitchesShowTheFileOkKeepsThemAndCancelDropsThem) {
  WriteIni("[Setting]\r\nSnapResize=0\r\nSnapCovered=1\r\n");
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ClickTab(k, 1));
  HWND resize = k.Control(idChkSnapResize), covered = k.Control(idChkSnapCovered);
  HWND update = k.Control(idBtnUpdate);
  EXPECT_FALSE(Checked(resize));
  EXPECT_TRUE(Checked(covered));
  SendTo(update, BM_CLICK);
  ASSERT_FALSE(IsWindowEnabled(update));

  // Changed and cancelled: shown again, the switches show the settings, nothing unapplied.
  SendTo(resize, BM_CLICK);
  EXPECT_TRUE(Checked(resize));
  EXPECT_TRUE(IsWindowEnabled(update)) << "a click on a switch enables Update";
  SendTo(k.Control(idBtnCancel), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  k.ShowSettings();
  EXPECT_EQ(1, ShownPage(k)) << "the window shows the page it showed last";
  EXPECT_FALSE(Checked(resize)) << "Cancel dropped the change";
  EXPECT_TRUE(Checked(covered));
  EXPECT_FALSE(IsWindowEnabled(update)) << "refilled, nothing is left unapplied";

  // Changed and OK: kept, shown so, and written at close.
  SendTo(resize, BM_CLICK);
  SendTo(covered, BM_CLICK);
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  k.ShowSettings();
  EXPECT_TRUE(Checked(resize));
  EXPECT_FALSE(Checked(covered));
  EXPECT_FALSE(IsWindowEnabled(update));
  CloseAndWait(k);
  EXPECT_EQ("1", Ini("SnapResize").value_or("<missing>"));
  EXPECT_EQ("0", Ini("SnapCovered").value_or("<missing>"));
}

TEST_F(SettingsPage2, TheNeighboursSwitchAndTheGapsShowTheFileAndApplyAtUpdateAndOk) {
  WriteIni("[Setting]\r\nResizeTogether=0\r\nWindowGap=6\r\nScreenGap=250\r\n");
  TestWindow probe(MakeRect(300, 300, 700, 600));
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ClickTab(k, 1));
  HWND together = k.Control(idChkResizeTogether), update = k.Control(idBtnUpdate);
  HWND windowGap = k.Control(idEdtWindowGap), screenGap = k.Control(idEdtScreenGap);
  for (const int id : {idChkResizeTogether, idLabel8, idEdtWindowGap, idUpdWindowGap, idLabel9,
                       idLabel10, idEdtScreenGap, idUpdScreenGap, idLabel11}) {
    EXPECT_TRUE(IsWindowVisible(k.Control(id))) << "control " << id << " on page 2";
  }
  EXPECT_FALSE(Checked(together));
  EXPECT_EQ("6", TextOf(windowGap));
  EXPECT_EQ("0", TextOf(screenGap)) << "a gap beyond 100 is read as 0";
  SendTo(update, BM_CLICK);  // the first showing fills the sound file's box, which enables it
  ASSERT_FALSE(IsWindowEnabled(update));
  // Each up-down runs from 0 to 100 and steps its own box.
  for (const int id : {idUpdWindowGap, idUpdScreenGap}) {
    const LRESULT range = SendTo(k.Control(id), UDM_GETRANGE);
    EXPECT_EQ(0, HIWORD(range)) << "control " << id;
    EXPECT_EQ(100, LOWORD(range)) << "control " << id;
  }
  SendTo(windowGap, WM_KEYDOWN, VK_UP, 0);
  SendTo(windowGap, WM_KEYUP, VK_UP, 0);
  EXPECT_EQ("7", TextOf(windowGap)) << "the up arrow in the box";
  EXPECT_TRUE(IsWindowEnabled(update)) << "a changed box enables Update";

  // Update applies: a probe let go 4 px from the left edge now stays 5 px inside it.
  SetText(screenGap, "5");
  SendTo(update, BM_CLICK);
  ASSERT_FALSE(IsWindowEnabled(update));
  SendTo(k.Control(idBtnCancel), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  // Wine hands the activation on from the hidden window a moment later: the probe is brought
  // to the front once that is over, so that the drop below is the probe's.
  ASSERT_TRUE(WaitUntil([&] {
    probe.Activate();
    return HoldsFor([&] { return GetForegroundWindow() == probe.hwnd(); }, Millis{100});
  }));
  EXPECT_TRUE(SnapsTo(probe, MakeRect(4, 300, 404, 600), MakeRect(5, 300, 405, 600)));
  // Out of reach again before the window shows and hides: which window Wine activates then is
  // its own affair.
  EXPECT_TRUE(StaysPut(probe, MakeRect(300, 300, 700, 600)));

  // Text that is no number applies as 0; OK keeps the switch; all three are written at close.
  k.ShowSettings();
  ASSERT_EQ(1, ShownPage(k));
  EXPECT_EQ("7", TextOf(windowGap));
  EXPECT_EQ("5", TextOf(screenGap));
  EXPECT_FALSE(IsWindowEnabled(update)) << "filled at show, nothing is left unapplied";
  SetText(screenGap, "wide");
  SendTo(together, BM_CLICK);
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  EXPECT_TRUE(SnapsTo(probe, MakeRect(4, 200, 404, 500), MakeRect(0, 200, 400, 500)));
  k.ShowSettings();
  EXPECT_TRUE(Checked(together));
  EXPECT_EQ("0", TextOf(screenGap)) << "shown again as applied";
  CloseAndWait(k);
  EXPECT_EQ("1", Ini("ResizeTogether").value_or("<missing>"));
  EXPECT_EQ("7", Ini("WindowGap").value_or("<missing>"));
  EXPECT_EQ("0", Ini("ScreenGap").value_or("<missing>"));
}

TEST_F(SettingsPage2, TheListTakesAndDropsProgramsPickedByPointer) {
  TestWindow ours(MakeRect(700, 600, 1000, 800), "one of ours");
  TestWindow again(MakeRect(750, 650, 1050, 850), "another of ours");
  const std::string self = "kuvella_e2e_tests.exe";
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ClickTab(k, 1));
  HWND list = k.Control(idLstLeaveAlone);
  using Names = std::vector<std::string>;

  // The drop-down: the visible windows' programs, each once, sorted without case, not Kuvella.
  const Names offered = ComboItemsOf(k.Control(idCmbProgram));
  EXPECT_EQ(1, std::count(offered.begin(), offered.end(), self)) << "this program, once";
  EXPECT_EQ(0, std::count(offered.begin(), offered.end(), "kuvella.exe")) << "Kuvella's own";
  EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
    return Lower(a) < Lower(b);
  }));

  // Picked, added; the entry clicked and removed.
  ASSERT_TRUE(Pick(k, self));
  ASSERT_TRUE(Click(k.Control(idBtnAdd)));
  ASSERT_TRUE(WaitUntil([&] { return ListItemsOf(list) == Names{self}; })) << "Add";
  SendTo(list, LB_SETSEL, FALSE, -1);
  POINT first{8, static_cast<int>(SendTo(list, LB_GETITEMHEIGHT)) / 2};
  ClientToScreen(list, &first);
  ASSERT_TRUE(ClickAt(first));
  ASSERT_TRUE(WaitUntil([&] { return SendTo(list, LB_GETSEL, 0) > 0; }))
      << "the click selected nothing";
  ASSERT_TRUE(Click(k.Control(idBtnRemove)));
  ASSERT_TRUE(WaitUntil([&] { return ListItemsOf(list).empty(); })) << "Remove";

  // Added and cancelled: dropped.
  ASSERT_TRUE(Pick(k, self));
  ASSERT_TRUE(Click(k.Control(idBtnAdd)));
  ASSERT_TRUE(WaitUntil([&] { return ListItemsOf(list) == Names{self}; }));
  ASSERT_TRUE(Click(k.Control(idBtnCancel)));
  ASSERT_TRUE(Hidden(k)) << "Cancel";
  k.ShowSettings();
  EXPECT_EQ(Names{}, ListItemsOf(list)) << "Cancel kept the program";

  // Added and OK: kept, and this program's windows are left alone from then on.
  ASSERT_TRUE(Pick(k, self));
  ASSERT_TRUE(Click(k.Control(idBtnAdd)));
  ASSERT_TRUE(WaitUntil([&] { return ListItemsOf(list) == Names{self}; }));
  ASSERT_TRUE(Click(k.Control(idBtnOK)));
  ASSERT_TRUE(Hidden(k)) << "OK";
  again.Destroy();
  EXPECT_TRUE(StaysPut(ours, MakeRect(5, 600, 305, 800))) << "a window of a listed program snapped";
  CloseAndWait(k);
  EXPECT_EQ(Names{self}, IniSectionLines(IniPath(), "LeaveAlone"));
}

// ---- A name that is no file name --------------------------------------------------------------

struct BadName {
  const char* name;
  std::string text;
  const wchar_t* testtext::LanguageTexts::*tail;
};

void PrintTo(const BadName& c, std::ostream* os) { *os << c.name; }

const BadName kBadNames[] = {
    {"a path", "C:\\Tools\\vlc.exe", &testtext::LanguageTexts::namePathTail},
    {"a name with a slash", "Tools/vlc.exe", &testtext::LanguageTexts::namePathTail},
    {"a key", "vlc.exe=1", &testtext::LanguageTexts::nameEqualsTail},
    {"nothing but spaces", "   ", &testtext::LanguageTexts::nameEmptyTail},
    {"261 bytes", std::string(257, 'a') + ".exe", &testtext::LanguageTexts::nameTooLongTail},
};

class SettingsPage2Refusal
    : public SettingsPage2,
      public ::testing::WithParamInterface<std::tuple<const testtext::LanguageTexts*, BadName>> {
 protected:
  void SetUp() override {
    SettingsPage2::SetUp();
    WriteIni(std::string("[Setting]\r\nLanguage=") + Texts().setting +
             "\r\n[LeaveAlone]\r\nmstsc.exe\r\n");
  }
  static const testtext::LanguageTexts& Texts() { return *std::get<0>(GetParam()); }
  static const BadName& Bad() { return std::get<1>(GetParam()); }
};

TEST_P(SettingsPage2Refusal, TheErrorBoxNamesTheTextAndWhatIsWrongAndNothingIsAdded) {
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ClickTab(k, 1));
  HWND list = k.Control(idLstLeaveAlone), combo = k.Control(idCmbProgram);
  SetText(combo, Bad().text);
  ASSERT_EQ(Bad().text, TextOf(combo));
  PostMessageA(k.Control(idBtnAdd), BM_CLICK, 0, 0);

  HWND box = k.FindErrorBox();
  ASSERT_NE(nullptr, box) << "no error box";
  EXPECT_EQ(L"Kuvella", WideCaptionOf(box));
  EXPECT_EQ(L"'" + FromAnsi(Bad().text) + Texts().*Bad().tail, MessageBoxWideText(box));
  CloseMessageBox(box);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
  EXPECT_EQ(std::vector<std::string>{"mstsc.exe"}, ListItemsOf(list)) << "something was added";
  EXPECT_EQ(Bad().text, TextOf(combo)) << "the text stays to be mended";
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  CloseAndWait(k);
  EXPECT_EQ(std::vector<std::string>{"mstsc.exe"}, IniSectionLines(IniPath(), "LeaveAlone"));
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, SettingsPage2Refusal,
    ::testing::Combine(::testing::Values(&testtext::kJapaneseTexts, &testtext::kEnglishTexts),
                       ::testing::ValuesIn(kBadNames)),
    [](const auto& row) {
      std::string name =
          std::string(std::get<0>(row.param)->name) + "_" + std::get<1>(row.param).name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace e2e
