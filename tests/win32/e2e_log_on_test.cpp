// The start at log-on, from the settings window's second page: the box writes the one value
// under the user's Run key, read back with Wine's reg.exe as a user would look; a value that
// names another program leaves the box unticked, with a line naming that program.
#include "ExpectedTexts.h"
#include "TestSupport.h"

#include <sddl.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace e2e {
namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The Run key refuses new values while the object lives, as a registry a policy locks does;
// reading it stays allowed. Its own access list comes back at the end.
class RunKeyLocked {
 public:
  RunKeyLocked() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS) {
      throw std::runtime_error("cannot open the Run key's access list");
    }
    key_ = key;
    DWORD size = 0;
    RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
    old_.resize(size);
    if (RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, old_.data(), &size) != ERROR_SUCCESS) {
      throw std::runtime_error("cannot read the Run key's access list");
    }
    PSECURITY_DESCRIPTOR locked = nullptr;
    // Everyone: no value set and no key made (0x6), everything else allowed.
    ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(D;;0x6;;;WD)(A;;KA;;;WD)",
                                                         SDDL_REVISION_1, &locked, nullptr);
    const LONG set = RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, locked);
    LocalFree(locked);
    if (set != ERROR_SUCCESS) throw std::runtime_error("cannot lock the Run key");
  }
  ~RunKeyLocked() {
    RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, old_.data());
    RegCloseKey(key_);
  }
  RunKeyLocked(const RunKeyLocked&) = delete;
  RunKeyLocked& operator=(const RunKeyLocked&) = delete;

 private:
  HKEY key_ = nullptr;
  std::vector<char> old_;
};

class LogOn : public KuvellaTest {
 protected:
  // Nothing of ours starts at the prefix's next log-on, whatever a test left.
  void SetUp() override {
    RemoveValue();
    KuvellaTest::SetUp();
  }
  void TearDown() override {
    KuvellaTest::TearDown();
    RemoveValue();
  }
  static void RemoveValue() { RegDeleteKeyValueA(HKEY_CURRENT_USER, kRunKey, "Kuvella"); }
  static void PutValue(const std::string& command) {
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_CURRENT_USER, kRunKey, "Kuvella", REG_SZ,
                                             command.c_str(), static_cast<DWORD>(command.size() + 1)));
  }
  static CommandResult Query() {
    return RunCommand("reg.exe query \"HKCU\\" + std::string(kRunKey) + "\" /v Kuvella");
  }
  // reg query's line for the value names the quoted path, whatever its case.
  static bool QueryNames(const std::string& program) {
    const CommandResult r = Query();
    return r.exitCode == 0 && Upper(r.output).find(Upper("\"" + program + "\"")) != std::string::npos;
  }
  static bool Checked(HWND h) { return SendTo(h, BM_GETCHECK) == BST_CHECKED; }
  static bool Hidden(const Kuvella& k) {
    return WaitUntil([&] { return !IsWindowVisible(k.Main()); });
  }
  static std::wstring OtherProgramLine(const std::string& program) {
    const testtext::LanguageTexts& t = testtext::AutomaticTexts();
    return t.logOnHead + FromAnsi(program) + t.logOnTail;
  }
};

TEST_F(LogOn, TickAndOkWriteTheValueUntickAndOkRemoveIt) {
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ShowSecondPage(k));
  HWND box = k.Control(idChkLogOn);
  EXPECT_FALSE(Checked(box));
  EXPECT_EQ(L"", WideTextOf(k.Control(idLabel7)));
  EXPECT_EQ(1u, Query().exitCode) << "a value before the box was ticked";

  SendTo(box, BM_CLICK);
  EXPECT_TRUE(IsWindowEnabled(k.Control(idBtnUpdate))) << "a click on the box enables Update";
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  EXPECT_TRUE(QueryNames(Exe())) << Query().output;

  k.ShowSettings();
  ASSERT_TRUE(ShowSecondPage(k));
  EXPECT_TRUE(Checked(box));
  EXPECT_EQ(L"", WideTextOf(k.Control(idLabel7)));
  SendTo(box, BM_CLICK);
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  const CommandResult gone = Query();
  EXPECT_EQ(1u, gone.exitCode) << "the value is still there: " << gone.output;

  // Not a setting of the file.
  CloseAndWait(k);
  EXPECT_FALSE(Ini("LogOn").has_value());
}

TEST_F(LogOn, AValueNamingAnotherProgramLeavesTheBoxUntickedWithALineThatNamesIt) {
  const std::string moved = "C:\\Old\\Kuvella\\kuvella.exe";
  PutValue("\"" + moved + "\"");
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ShowSecondPage(k));
  HWND box = k.Control(idChkLogOn);
  EXPECT_FALSE(Checked(box));
  EXPECT_EQ(OtherProgramLine(moved), WideTextOf(k.Control(idLabel7)));

  // OK with the box as it was filled leaves the other program's value alone.
  SendTo(k.Control(idBtnOK), BM_CLICK);
  ASSERT_TRUE(Hidden(k));
  EXPECT_TRUE(QueryNames(moved)) << Query().output;

  // Ticking the box points the value here, and the line goes.
  k.ShowSettings();
  ASSERT_TRUE(ShowSecondPage(k));
  SendTo(box, BM_CLICK);
  SendTo(k.Control(idBtnUpdate), BM_CLICK);
  EXPECT_TRUE(QueryNames(Exe())) << Query().output;
  EXPECT_TRUE(Checked(box));
  EXPECT_EQ(L"", WideTextOf(k.Control(idLabel7)));
  CloseAndWait(k);
}

TEST_F(LogOn, TheValueForThisProgramInAnotherCaseTicksTheBox) {
  PutValue("\"" + Upper(Exe()) + "\"");
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ShowSecondPage(k));
  EXPECT_TRUE(Checked(k.Control(idChkLogOn)));
  EXPECT_EQ(L"", WideTextOf(k.Control(idLabel7)));
  CloseAndWait(k);
}

TEST_F(LogOn, ARegistryThatCannotBeWrittenShowsTheErrorBoxAndTheBoxKeepsItsState) {
  Kuvella& k = StartAndShow();
  ASSERT_TRUE(ShowSecondPage(k));
  HWND box = k.Control(idChkLogOn);
  ASSERT_FALSE(Checked(box));
  {
    const RunKeyLocked locked;
    SendTo(box, BM_CLICK);
    PostMessageA(k.Control(idBtnOK), BM_CLICK, 0, 0);
    HWND error = k.FindErrorBox();
    ASSERT_NE(nullptr, error) << "no error box";
    EXPECT_EQ(L"HKEY_CURRENT_USER\\" + FromAnsi(kRunKey) + testtext::AutomaticTexts().writeTail,
              MessageBoxWideText(error));
    CloseMessageBox(error);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(error) || !IsWindowVisible(error); }));
  }
  SendTo(k.Main(), WM_NULL);
  EXPECT_FALSE(Checked(box)) << "the box does not keep its old state";
  EXPECT_TRUE(k.SettingsShown()) << "OK hid the window although the value was not written";
  EXPECT_EQ(1u, Query().exitCode) << "a value was written";
  CloseAndWait(k);
}

}  // namespace
}  // namespace e2e
