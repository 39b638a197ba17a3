// The settings window's second page, driven from outside as a user does: its tab clicked with
// the pointer, its controls shown from the settings file, applied by OK and Update, dropped by
// Cancel, and written at close.
#include "TestSupport.h"

#include <commctrl.h>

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
  static int ShownPage(const Kuvella& k) {
    return static_cast<int>(SendTo(k.Control(idTabSettings), TCM_GETCURSEL));
  }

  // A click of the pointer on the page's tab, as a user's hand makes it.
  static ::testing::AssertionResult ClickTab(const Kuvella& k, int page) {
    const std::vector<TabItem> tabs = TabItemsOf(k.Control(idTabSettings));
    if (static_cast<int>(tabs.size()) <= page) {
      return ::testing::AssertionFailure() << "the tabs have " << tabs.size() << " pages";
    }
    const RECT& r = tabs[static_cast<std::size_t>(page)].rect;
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (!Xdo("mousemove " + At(at) + " sleep 0.1 click 1")) {
      return ::testing::AssertionFailure() << "xdotool did not finish";
    }
    const int own = page == 0 ? idEdtLeft : idChkSnapResize;
    if (!WaitUntil([&] { return ShownPage(k) == page && IsWindowVisible(k.Control(own)); })) {
      return ::testing::AssertionFailure() << "the click showed page " << ShownPage(k) + 1;
    }
    return ::testing::AssertionSuccess();
  }
};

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

}  // namespace
}  // namespace e2e
