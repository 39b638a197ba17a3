// The tray menu's About entry where no program is registered for .txt files, as in a fresh
// Wine prefix or a trimmed Windows: Notepad from the system folder opens readme.txt, and reads
// both of its languages. tools/test runs it under code pages 932, 1252 and 65001.
#include <fstream>
#include <sstream>

#include "TestSupport.h"

namespace e2e {
namespace {

// Takes the .txt association out of the registry (HKCR merges the user's and the machine's
// classes) and puts it back afterwards. A copy waits under kBackup, so that a run that died
// half-way gives it back at the next start.
class NoProgramForTxt {
 public:
  NoProgramForTxt() {
    Restore();
    for (const Root& root : kRoots) {
      HKEY txt = nullptr;
      if (RegOpenKeyExA(root.key, kTxt, 0, KEY_READ, &txt) != ERROR_SUCCESS) continue;
      HKEY backup = nullptr;
      const bool saved =
          RegCreateKeyExA(HKEY_CURRENT_USER, BackupOf(root).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &backup, nullptr) == ERROR_SUCCESS &&
          RegCopyTreeA(txt, nullptr, backup) == ERROR_SUCCESS;
      if (backup) RegCloseKey(backup);
      RegCloseKey(txt);
      ok_ = ok_ && saved && Delete(root.key, kTxt);
    }
  }
  ~NoProgramForTxt() { Restore(); }
  NoProgramForTxt(const NoProgramForTxt&) = delete;
  NoProgramForTxt& operator=(const NoProgramForTxt&) = delete;
  bool ok() const { return ok_; }

 private:
  struct Root {
    HKEY key;
    const char* name;
  };
  static constexpr char kTxt[] = "Software\\Classes\\.txt";
  static constexpr char kBackup[] = "Software\\Kuvella tests\\.txt of ";
  static inline const Root kRoots[] = {{HKEY_CURRENT_USER, "HKCU"}, {HKEY_LOCAL_MACHINE, "HKLM"}};
  static std::string BackupOf(const Root& root) { return std::string(kBackup) + root.name; }

  // The key, its values and everything under it.
  static bool Delete(HKEY root, const char* key) {
    if (RegDeleteTreeA(root, key) != ERROR_SUCCESS) return false;
    const LSTATUS left = RegDeleteKeyA(root, key);  // where the tree call kept the key itself
    return left == ERROR_SUCCESS || left == ERROR_FILE_NOT_FOUND;
  }

  static void Restore() {
    for (const Root& root : kRoots) {
      const std::string saved = BackupOf(root);
      HKEY backup = nullptr;
      if (RegOpenKeyExA(HKEY_CURRENT_USER, saved.c_str(), 0, KEY_READ, &backup) != ERROR_SUCCESS)
        continue;
      HKEY txt = nullptr;
      bool copied = false;
      if (RegCreateKeyExA(root.key, kTxt, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &txt, nullptr) ==
          ERROR_SUCCESS) {
        copied = RegCopyTreeA(backup, nullptr, txt) == ERROR_SUCCESS;
        RegCloseKey(txt);
      }
      RegCloseKey(backup);
      if (copied) Delete(HKEY_CURRENT_USER, saved.c_str());
    }
  }

  bool ok_ = true;
};

// Notepad's window showing a file named `name`, of any process; nullptr when there is none.
struct NotepadSearch {
  const std::wstring& name;
  HWND found;
};
BOOL CALLBACK VisitNotepad(HWND h, LPARAM lp) {
  auto& s = *reinterpret_cast<NotepadSearch*>(lp);
  if (!IsWindowVisible(h) || ClassOf(h) != "Notepad") return TRUE;
  if (WideCaptionOf(h).find(s.name) == std::wstring::npos) return TRUE;
  s.found = h;
  return FALSE;
}
HWND NotepadShowing(const std::wstring& name) {
  NotepadSearch search{name, nullptr};
  EnumWindows(VisitNotepad, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Ends the process that owns a window when the test is done with it.
class EndsWithTheTest {
 public:
  explicit EndsWithTheTest(HWND h) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    process_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  }
  ~EndsWithTheTest() {
    if (!process_) return;
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, static_cast<DWORD>(kDeadline.count()));
    CloseHandle(process_);
  }
  EndsWithTheTest(const EndsWithTheTest&) = delete;
  EndsWithTheTest& operator=(const EndsWithTheTest&) = delete;

 private:
  HANDLE process_ = nullptr;
};

std::wstring FromUtf8(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), n);
  return wide;
}

// In a folder whose name goes beyond ASCII, as the session's code page allows.
using AnyCodePageAbout = KuvellaLocalFolderTest;

TEST_F(AnyCodePageAbout, OpensReadmeInNotepadWhereNoProgramIsRegisteredForTxtFiles) {
  const NoProgramForTxt noProgram;
  ASSERT_TRUE(noProgram.ok()) << "the .txt association could not be taken away";
  std::ifstream in(Folder() + "\\readme.txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string file = bytes.str();
  ASSERT_EQ(0u, file.rfind("\xEF\xBB\xBF", 0));

  Kuvella& k = Start();
  k.ChooseMenuEntry(2);  // About...
  HWND notepad = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (notepad = NotepadShowing(L"readme.txt")) != nullptr; }))
      << "no Notepad window shows readme.txt";
  const EndsWithTheTest ends(notepad);
  EXPECT_EQ(nullptr, k.FindErrorBox(Millis{0}));

  HWND edit = FindWindowExA(notepad, nullptr, "Edit", nullptr);
  ASSERT_NE(nullptr, edit);
  const std::wstring shown = WideTextOf(edit);
  EXPECT_EQ(std::wstring::npos, shown.find(L'\uFFFD')) << "a replacement character";
  EXPECT_NE(std::wstring::npos, shown.find(L"■ Kuvella とは"));
  EXPECT_NE(std::wstring::npos, shown.find(L"In English"));
  EXPECT_TRUE(shown == FromUtf8(file.substr(3))) << "Notepad shows other text than the file holds";
}

}  // namespace
}  // namespace e2e
