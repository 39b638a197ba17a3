// The log-on entry against the registry, on a key of the tests' own in place of the user's
// Run key, so that nothing here starts at anybody's log-on.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Errors.h"
#include "LogOnEntry.h"
#include "Texts.h"

namespace kuvella {
namespace {

constexpr wchar_t kTestKey[] = L"Software\\Kuvella tests\\Run";
constexpr wchar_t kProgram[] = L"C:\\Tools\\Kuvella\\kuvella.exe";

class LogOnEntryTest : public ::testing::Test {
 protected:
  // Deleting the parent of kTestKey before and after each test means every test starts with no key
  // and no value, and leaves none behind; a failure because the tree is already gone is ignored.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kuvella tests"); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kuvella tests"); }

  // Writes text under kRunValue as a string of the given type, creating the key when needed; the
  // ASSERT returns only from this helper, not from the calling test.
  static void Put(DWORD type, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0,
                                             KEY_SET_VALUE, nullptr, &key, nullptr));
    // The byte count includes the terminating NUL: a 5-character text is stored as (5 + 1) * 2 =
    // 12 bytes.
    RegSetValueExW(key, kRunValue, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // The value as the registry holds it: its type and text; type 0 when there is none.
  static std::pair<DWORD, std::wstring> Held() {
    wchar_t buffer[1024] = {};
    // The byte limit is one wchar_t short of the buffer, so the zeroed last character always ends
    // the text. RRF_NOEXPAND hands back a REG_EXPAND_SZ value with its %variables% unexpanded.
    DWORD type = 0, bytes = sizeof buffer - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, kTestKey, kRunValue, RRF_RT_ANY | RRF_NOEXPAND, &type,
                     buffer, &bytes) != ERROR_SUCCESS) {
      // Any failure, a missing key included, reads as type 0 with empty text.
      return {0, L""};
    }
    return {type, buffer};
  }

  // Pointed at the test key, so Read and Set never touch the real Run key.
  TLogOnEntry entry_{kProgram, kTestKey};
};

struct ReadCase {
  const char* name;
  DWORD type;          // 0: no value
  std::wstring value;
  // Whether Read must take the value for this program's own path.
  bool here;
  // The path Read must report for some other program; empty when the value is this program's or
  // when it is missing or no text.
  std::wstring other;
};

TEST_F(LogOnEntryTest, TheValueIsReadAsThisProgramAnotherOrNone) {
  // Only the REG_EXPAND_SZ case names this variable: expanded, its value reads
  // C:\Tools\Kuvella\kuvella.exe.
  SetEnvironmentVariableW(L"KUVELLA_TEST_TOOLS", L"C:\\Tools");
  const ReadCase cases[] = {
      {"no value", 0, L"", false, L""},
      {"this program, quoted", REG_SZ, L"\"C:\\Tools\\Kuvella\\kuvella.exe\"", true, L""},
      {"this program in other case", REG_SZ, L"\"c:\\TOOLS\\kuvella\\KUVELLA.EXE\"", true, L""},
      {"this program unquoted", REG_SZ, L"C:\\Tools\\Kuvella\\kuvella.exe", true, L""},
      {"this program with an argument", REG_SZ, L"\"C:\\Tools\\Kuvella\\kuvella.exe\" /x", true, L""},
      {"this program through a variable", REG_EXPAND_SZ,
       L"\"%KUVELLA_TEST_TOOLS%\\Kuvella\\kuvella.exe\"", true, L""},
      {"a moved folder", REG_SZ, L"\"C:\\Old\\Kuvella\\kuvella.exe\"", false,
       L"C:\\Old\\Kuvella\\kuvella.exe"},
      {"a longer path that starts the same", REG_SZ, L"\"C:\\Tools\\Kuvella\\kuvella.exe2\"", false,
       L"C:\\Tools\\Kuvella\\kuvella.exe2"},
      {"a value that names no program is shown as it is", REG_SZ, L"\"C:\\Tools", false, L"\"C:\\Tools"},
      {"a number is no command", REG_DWORD, L"", false, L""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from no key, so no value is left over from the case before.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kuvella tests");
    // Put writes only text, so the REG_DWORD case writes its four bytes itself.
    if (c.type == REG_DWORD) {
      const DWORD one = 1;
      HKEY key = nullptr;
      ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0,
                                               KEY_SET_VALUE, nullptr, &key, nullptr));
      RegSetValueExW(key, kRunValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
      RegCloseKey(key);
    } else if (c.type != 0) {
      Put(c.type, c.value);
    }
    const TLogOnEntry::State state = entry_.Read();
    EXPECT_EQ(c.here, state.here);
    EXPECT_EQ(c.other, state.other);
  }
}

TEST_F(LogOnEntryTest, OnWritesTheQuotedPathAndOffRemovesIt) {
  // With no key at all, Set(false) must neither throw nor create a value.
  entry_.Set(false);  // no key yet: nothing to remove, and no error
  EXPECT_EQ(0u, Held().first);

  entry_.Set(true);
  EXPECT_EQ(std::make_pair(DWORD{REG_SZ}, std::wstring(L"\"C:\\Tools\\Kuvella\\kuvella.exe\"")), Held());
  EXPECT_TRUE(entry_.Read().here);

  entry_.Set(false);
  EXPECT_EQ(0u, Held().first);
  // A second Set(false), now with the key but no value, still succeeds.
  entry_.Set(false);
  EXPECT_FALSE(entry_.Read().here);

  // A value naming another copy is pointed here.
  Put(REG_SZ, L"\"C:\\Old\\kuvella.exe\"");
  // Set(true) replaces a value that names another copy rather than leaving it.
  entry_.Set(true);
  EXPECT_EQ(L"\"C:\\Tools\\Kuvella\\kuvella.exe\"", Held().second);
}

TEST_F(LogOnEntryTest, ARegistryThatCannotBeWrittenRaisesTheErrorNamingTheKey) {
  // A key name longer than the registry allows cannot be made.
  const std::wstring tooLong = L"Software\\Kuvella tests\\" + std::wstring(300, L'k');
  // More than 255 characters is past the registry's limit for a key name, so the key cannot be
  // created.
  const TLogOnEntry entry(kProgram, tooLong);
  try {
    entry.Set(true);
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& e) {
    // The error text is the full key path under HKEY_CURRENT_USER, followed by the current
    // language's write-error tail converted from code page 932.
    EXPECT_EQ(L"HKEY_CURRENT_USER\\" + tooLong + WideFrom932(texts::Current().errWriteTail), e.Shown());
  }
}

}  // namespace
}  // namespace kuvella
