// Whole numbers in the settings file and the level box, the paths beside the executable and
// the error box's text.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "CaseName.h"
#include "TextRules.h"

namespace kuvella {
namespace {

// --- Integer text --------------------------------------------------------------------------

struct IntCase {
  const char* name;
  // A std::string rather than a char pointer, so the row with a NUL inside keeps all three bytes;
  // a pointer would end the text at the NUL and the row would test plain "1".
  std::string text;
  // A row with a value expects exactly that value from the parse; a row with nullopt expects the
  // parse to fail.
  std::optional<std::int32_t> value;  // nullopt: unreadable, the read gives the default
};

// Google Test prints a failing parameter through this operator, so a failure shows the row's name
// and not the raw bytes of its text.
std::ostream& operator<<(std::ostream& os, const IntCase& c) { return os << c.name; }

// Names nullopt so the rejecting rows read as words.
const std::optional<std::int32_t> kUnreadable = std::nullopt;

// The hex rows read eight digits as a 32-bit pattern, so "$FFFFFFFF" gives -1 and "$80000000"
// gives INT32_MIN. Fit is judged by value and not by digit count: "$012345678" has nine digits but
// fits, while "$123456789" does not. Decimal has no such wrap: "2147483648" is one past INT32_MAX
// and fails.
const IntCase kIntCases[] = {
    {"plain decimal", "8", 8},
    {"zero", "0", 0},
    {"negative decimal", "-3", -3},
    {"a plus sign is allowed before decimal digits", "+3", 3},
    {"minus zero is zero", "-0", 0},
    {"leading zeros are not octal", "010", 10},
    {"many leading zeros", "0000000000000000000042", 42},
    {"the largest decimal", "2147483647", INT32_MAX},
    {"the smallest decimal", "-2147483648", INT32_MIN},
    {"one past the largest decimal", "2147483648", kUnreadable},
    {"one past the largest decimal with a plus", "+2147483648", kUnreadable},
    {"one below the smallest decimal", "-2147483649", kUnreadable},
    {"a decimal far out of range does not wrap", "99999999999999999999", kUnreadable},
    {"hex after 0x", "0x10", 16},
    {"hex after 0X", "0X10", 16},
    {"hex after a dollar", "$10", 16},
    {"hex after x", "x10", 16},
    {"hex after X", "X10", 16},
    {"hex digits in either case", "0xAbC", 0xABC},
    {"eight hex digits F are minus one", "$FFFFFFFF", -1},
    {"eight hex digits F after x", "xffffffff", -1},
    {"hex 80000000 is the smallest integer", "$80000000", INT32_MIN},
    {"hex 7FFFFFFF is the largest integer", "0x7FFFFFFF", INT32_MAX},
    {"eight hex digits are read", "$12345678", 0x12345678},
    {"nine hex digits do not fit", "$123456789", kUnreadable},
    {"nine hex digits with a leading zero fit", "$012345678", 0x12345678},
    {"many leading hex zeros fit", "0x000000000000ff", 255},
    {"leading spaces are skipped", "   42", 42},
    {"leading spaces before a sign", " -7", -7},
    {"leading spaces before a hex prefix", "  $1E", 30},
    {"a trailing space is not allowed", "42 ", kUnreadable},
    {"a space inside the digits is not allowed", "4 2", kUnreadable},
    {"a space after the sign is not allowed", "- 7", kUnreadable},
    {"a tab is not a blank", "\t42", kUnreadable},
    {"units after the number", "12px", kUnreadable},
    {"an exponent", "1e3", kUnreadable},
    {"a decimal point", "1.0", kUnreadable},
    {"empty text", "", kUnreadable},
    {"blanks only", "   ", kUnreadable},
    {"a minus alone", "-", kUnreadable},
    {"a plus alone", "+", kUnreadable},
    {"0x alone", "0x", kUnreadable},
    {"a dollar alone", "$", kUnreadable},
    {"x alone", "x", kUnreadable},
    {"minus before 0x", "-0x10", kUnreadable},
    {"plus before a dollar", "+$10", kUnreadable},
    {"minus before a dollar", "-$10", kUnreadable},
    {"a sign after the hex prefix", "0x-1", kUnreadable},
    {"a letter beyond F", "0x1G", kUnreadable},
    {"a hex digit without a prefix", "1F", kUnreadable},
    {"a dollar after a zero", "0$10", kUnreadable},
    {"two signs", "--1", kUnreadable},
    {"full-width digits in code page 932", "\x82\x50\x82\x4F", kUnreadable},
    {"a NUL inside the text", std::string("1\0" "2", 3), kUnreadable},
};

// An empty fixture; it only binds IntCase as the parameter type.
class IntegerText : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerText, ParsesOrIsUnreadable) {
  const IntCase& c = GetParam();
  // Checks the parser on its own, then the settings read built on it.
  EXPECT_EQ(ParseWholeNumber(c.text), c.value) << "text \"" << c.text << "\"";
  // With default 8 the "plain decimal" row cannot tell a parse from a fallback, so the next line
  // repeats the check with -77. No row parses to -77, so there any fallback on readable text shows
  // up as a failure.
  EXPECT_EQ(ReadIniInteger(c.text, 8), c.value.value_or(8)) << "with default 8";
  EXPECT_EQ(ReadIniInteger(c.text, -77), c.value.value_or(-77)) << "with default -77";
}

// Each row becomes its own test, so one failing row does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerText, ::testing::ValuesIn(kIntCases), NameOfRow{});

// --- Boolean text --------------------------------------------------------------------------

TEST(BooleanText, EveryZeroIsFalseEveryOtherNumberTrueAndAWordTheDefault) {
  struct Row {
    const char* name;
    const char* text;
    // The result expected under each default. Where both are equal the text decided; where they
    // differ the text was unreadable and the default came back.
    bool withDefaultTrue, withDefaultFalse;
  } const rows[] = {
      {"0 is false", "0", false, false},
      {"00 is false", "00", false, false},
      {"-0 is false", "-0", false, false},
      {"$0 is false", "$0", false, false},
      {"0x0 is false", "0x0", false, false},
      {"1 is true", "1", true, true},
      {"2 is true", "2", true, true},
      {"-1 is true", "-1", true, true},
      {"$FFFFFFFF is true", "$FFFFFFFF", true, true},
      {"the word false gives the default", "false", true, false},
      {"the word no gives the default", "no", true, false},
      {"the word off gives the default", "off", true, false},
      {"empty text gives the default", "", true, false},
      {"0 with a trailing blank gives the default", "0 ", true, false},
  };
  // The rows follow the integer rules: any text that parses to zero is false and any other number
  // is true. "0 " is unreadable just as "42 " is, so it gives the default.
  for (const Row& r : rows) {
    EXPECT_EQ(ReadIniBoolean(r.text, true), r.withDefaultTrue) << r.name << ", default true";
    EXPECT_EQ(ReadIniBoolean(r.text, false), r.withDefaultFalse) << r.name << ", default false";
  }
}

TEST(BooleanText, IsWrittenAsOneOrZero) {
  // EXPECT_STREQ compares characters, so the test does not depend on which buffer FormatBoolean
  // returns.
  EXPECT_STREQ(FormatBoolean(true), "1");
  EXPECT_STREQ(FormatBoolean(false), "0");
}

// --- Writing integers ----------------------------------------------------------------------

TEST(FormatInteger, DecimalWithAMinusInFrontAndNothingElse) {
  struct Row {
    const char* name;
    std::int32_t value;
    const char* text;
  } const rows[] = {
      {"the default level", 8, "8"},
      {"zero", 0, "0"},
      {"a negative value", -3, "-3"},
      {"a value read from hex 10", 16, "16"},
      {"the largest integer", INT32_MAX, "2147483647"},
      {"the smallest integer", INT32_MIN, "-2147483648"},
  };
  for (const Row& r : rows) {
    // Written values have no sign on positives, no hex prefix and no padding; 16 comes out as "16"
    // even if it was read from "$10".
    EXPECT_EQ(FormatInteger(r.value), r.text) << r.name;
    // 12345 is none of the row values, so a failed read of the written text would show as a
    // mismatch and not pass by chance.
    EXPECT_EQ(ReadIniInteger(FormatInteger(r.value), 12345), r.value) << r.name << " reads back";
  }
}

// --- Paths beside the executable -----------------------------------------------------------

struct PathCase {
  const char* name;
  std::string module;
  // The folder part with its trailing separator, or with the drive colon in "C:app.exe"; empty
  // when there is no folder.
  std::string directory;
  // Only the extension after the last separator is replaced, and a name without one gets ".ini"
  // appended. For example "my.app.exe" becomes "my.app.ini", "app." loses its trailing dot, and
  // the empty path gives ".ini".
  std::string ini;
};

std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.name; }

// The double-byte rows need the walk to step over a lead byte together with its trail. A trail
// byte equal to a backslash then never ends the folder, and a trail byte after the last dot never
// hides the extension.
const PathCase kPathCases[] = {
    {"app.exe in a folder", "C:\\Tools\\app.exe", "C:\\Tools\\", "C:\\Tools\\app.ini"},
    {"only the last extension is replaced", "C:\\Tools\\my.app.exe", "C:\\Tools\\",
     "C:\\Tools\\my.app.ini"},
    {"a dot in a folder name is not an extension", "C:\\My.Tools\\app", "C:\\My.Tools\\",
     "C:\\My.Tools\\app.ini"},
    {"a folder named with a double-byte character whose second byte is a backslash",
     "C:\\\x95\x5C\\app.exe", "C:\\\x95\x5C\\", "C:\\\x95\x5C\\app.ini"},
    {"a file name ending in such a character has no extension and keeps its folder",
     "C:\\Tools\\app\x95\x5C", "C:\\Tools\\", "C:\\Tools\\app\x95\x5C.ini"},
    {"such a character after the last dot does not hide the extension",
     "C:\\Tools\\app.\x95\x5C", "C:\\Tools\\", "C:\\Tools\\app.ini"},
    {"a katakana folder name whose first trail byte is a backslash",
     "C:\\\x83\x5C\x83\x74\x83\x67\\app", "C:\\\x83\x5C\x83\x74\x83\x67\\",
     "C:\\\x83\x5C\x83\x74\x83\x67\\app.ini"},
    {"a single-byte katakana is no lead byte", "C:\\\xB1\\a\x5C" "b.exe", "C:\\\xB1\\a\\",
     "C:\\\xB1\\a\\b.ini"},
    {"a drive-relative path ends its folder at the colon", "C:app.exe", "C:", "C:app.ini"},
    {"a drive-relative path without an extension", "C:app", "C:", "C:app.ini"},
    {"a bare name has no folder", "app.exe", "", "app.ini"},
    {"a bare name without an extension", "app", "", "app.ini"},
    {"a name that is only an extension", "C:\\Tools\\.exe", "C:\\Tools\\", "C:\\Tools\\.ini"},
    {"a trailing dot is cut", "C:\\Tools\\app.", "C:\\Tools\\", "C:\\Tools\\app.ini"},
    {"a UNC path", "\\\\server\\share\\app.exe", "\\\\server\\share\\",
     "\\\\server\\share\\app.ini"},
    {"the empty path", "", "", ".ini"},
};

class ExePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExePaths, DirectoryAndSettingsFile) {
  const PathCase& c = GetParam();
  // The one-argument forms; these rows expect code page 932 lead bytes, as the katakana and
  // double-byte rows show.
  EXPECT_EQ(ExeDirectory(c.module), c.directory);
  EXPECT_EQ(IniPathFor(c.module), c.ini);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExePaths, ::testing::ValuesIn(kPathCases), NameOfRow{});

// Code pages without double-byte characters (1252, or UTF-8 as 65001): every byte stands for
// itself as far as separators go, also those that lead a character in code page 932.
bool NoLeadBytes(unsigned char) { return false; }

// The last row uses the same bytes as a 932 row above, but here the second byte is a real
// backslash. The folder therefore ends after the first byte, and the name "app.exe" follows it.
const PathCase kSingleBytePathCases[] = {
    {"a 1252 letter that leads in 932, right before a backslash", "C:\\Caf\xE9\\app.exe",
     "C:\\Caf\xE9\\", "C:\\Caf\xE9\\app.ini"},
    {"a UTF-8 character whose last byte leads in 932, right before a backslash",
     "C:\\\xE5\xAD\x97\\app", "C:\\\xE5\xAD\x97\\", "C:\\\xE5\xAD\x97\\app.ini"},
    {"such a letter right before the dot", "C:\\Tools\\caf\xE9.exe", "C:\\Tools\\",
     "C:\\Tools\\caf\xE9.ini"},
    {"a 932 double-byte pair is two characters here", "C:\\\x95\x5C" "app.exe", "C:\\\x95\\",
     "C:\\\x95\x5C" "app.ini"},
};

class SingleByteExePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(SingleByteExePaths, DirectoryAndSettingsFile) {
  const PathCase& c = GetParam();
  // The two-argument forms take the lead-byte test as a function from a byte to bool.
  EXPECT_EQ(ExeDirectory(c.module, NoLeadBytes), c.directory);
  EXPECT_EQ(IniPathFor(c.module, NoLeadBytes), c.ini);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleByteExePaths, ::testing::ValuesIn(kSingleBytePathCases),
                         NameOfRow{});

TEST(SingleByteExePaths, AWalkIn932WouldLoseTheFolder) {
  // Why the walk follows the system's code page: these bytes read as 932 hide the backslash.
  EXPECT_EQ(ExeDirectory("C:\\Caf\xE9\\app.exe", IsLeadByte932), "C:\\");
  // Here the UTF-8 character's last byte is the one that leads in 932, with the same loss of the
  // folder.
  EXPECT_EQ(ExeDirectory("C:\\\xE5\xAD\x97\\app", IsLeadByte932), "C:\\");
}

TEST(IsTrailByte932, FollowsLeadBytesFromTheStart) {
  struct Row {
    const char* name;
    std::string text;
    // The result depends on the bytes from the start of the text, not only on the byte before. In
    // "\x95\x95\x5C" the first byte leads and the second is its trail, so the third byte stands
    // alone and index 2 is not a trail byte.
    std::size_t index;
    bool trail;
  } const rows[] = {
      {"the byte after a lead byte", "\x95\x5C", 1, true},
      {"a lead byte itself", "\x95\x5C", 0, false},
      {"a backslash after an ASCII letter", "a\x5C", 1, false},
      {"a lead-range byte as a trail byte leads nothing", "\x95\x95\x5C", 2, false},
      {"two double-byte characters in a row", "\x95\x5C\x83\x5C", 3, true},
      {"an index past the end", "\x95", 5, false},
      {"a half-width katakana is single-byte", "\xB1\x5C", 1, false},
      {"a lead byte from the upper range", "\xE0\x5C", 1, true},
  };
  // An index past the end gives false and does not read beyond the text.
  for (const Row& r : rows) EXPECT_EQ(IsTrailByte932(r.text, r.index), r.trail) << r.name;
}

// --- Language -------------------------------------------------------------------------------

TEST(SpeaksJapanese, TheSettingsFileDecidesElseTheUserInterfaceLanguage) {
  // The ui values below; the rows treat 0x0811 like kJaJp, so more than the one exact value counts
  // as Japanese.
  constexpr std::uint16_t kJaJp = 0x0411, kEnUs = 0x0409, kHiIn = 0x0439, kDeDe = 0x0407;
  struct Row {
    const char* name;
    // Empty means no key. Only the exact text "ja" or "en" overrides the ui language. Any other
    // value, including "EN", "english" or "ja-JP", falls back to ui as if there were no key.
    const char* setting;
    std::uint16_t ui;
    bool japanese;
  };
  const Row rows[] = {
      {"no key on a Japanese system", "", kJaJp, true},
      {"no key on an English system", "", kEnUs, false},
      {"no key on a Hindi system", "", kHiIn, false},
      {"no key on a German system", "", kDeDe, false},
      {"a Japanese sublanguage other than 1", "", 0x0811, true},
      {"ja on an English system", "ja", kEnUs, true},
      {"en on a Japanese system", "en", kJaJp, false},
      {"ja on a Japanese system", "ja", kJaJp, true},
      {"en on an English system", "en", kEnUs, false},
      {"another language asked for, Japanese system", "de", kJaJp, true},
      {"another language asked for, English system", "de", kEnUs, false},
      {"upper case is another value", "EN", kJaJp, true},
      {"a longer word is another value", "english", kJaJp, true},
      {"a region is another value", "ja-JP", kEnUs, false},
  };
  // With an override present, the ui language no longer matters: "en" on kJaJp is false.
  for (const Row& r : rows) EXPECT_EQ(SpeaksJapanese(r.setting, r.ui), r.japanese) << r.name;
}

// --- The error box -------------------------------------------------------------------------

TEST(ErrorBoxText, AddsAFullStopAfterACharacterAboveIt) {
  struct Row {
    const char* name;
    std::string message;
    // A full stop is added only when the last character sorts above '.'. So '-' and ')' get none,
    // while '/' and digits get one, and a full stop already there stays single.
    std::string shown;
  } const rows[] = {
      {"a letter gets a full stop", "abc", "abc."},
      {"a full stop already there gets none", "abc.", "abc."},
      {"a hyphen sorts before the full stop and gets none", "a-", "a-"},
      {"a closing parenthesis sorts before it", "(a)", "(a)"},
      {"a slash sorts after it", "a/", "a/."},
      {"a digit sorts after it", "v1", "v1."},
      {"the empty message stays empty", "", ""},
      {"a message ending in a double-byte character gets a full stop",
       "'abc' \x82\xCD\x90\xAE\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
       "'abc' \x82\xCD\x90\xAE\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1."},
      {"a double-byte character whose trail byte is a backslash", "\x95\x5C", "\x95\x5C."},
  };
  // The empty message stays empty, so there is no last character to test and no lone full stop.
  for (const Row& r : rows) EXPECT_EQ(ErrorBoxText(r.message), r.shown) << r.name;
}

TEST(ErrorBoxText, TheWideTextFollowsTheSameRule) {
  struct Row {
    const char* name;
    std::wstring message;
    std::wstring shown;
  } const rows[] = {
      {"a letter gets a full stop", L"abc", L"abc."},
      {"a full stop already there gets none", L"abc.", L"abc."},
      {"a hyphen sorts before the full stop and gets none", L"a-", L"a-"},
      {"a slash sorts after it", L"a/", L"a/."},
      {"the empty message stays empty", L"", L""},
      {"a message ending in a Japanese character gets a full stop",
       L"'abc' は整数ではありません", L"'abc' は整数ではありません."},
      {"a character whose 932 trail byte is a backslash", L"表", L"表."},
      {"a letter beyond ASCII", L"Café", L"Café."},
  };
  // The wide overload keeps the same comparison. Japanese characters and 'é' sort above '.' and
  // get a full stop.
  for (const Row& r : rows) EXPECT_EQ(ErrorBoxText(r.message), r.shown) << r.name;
}

}  // namespace
}  // namespace kuvella
