// The settings after the first four: each key's text read at start and written at close.
#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

#include "CaseName.h"
#include "MoreSettings.h"

namespace kuvella {
namespace {

struct KeyCase {
  const char* name;
  const char* key;
  std::string text;     // in the file; "" for missing
  std::string written;  // what the close writes back
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

// A switch reads any whole number, zero as off and the rest as on, and falls back to its default
// for a missing or non-numeric text. A gap keeps values from 0 to 100 and becomes 0 otherwise.
// Both accept hexadecimal, as "$0" and "0x10" = 16 show. PauseKey is written back in the key-text
// spelling, or empty when it does not parse.
const KeyCase kKeyCases[] = {
    {"a missing switch keeps its default on", "SnapResize", "", "1"},
    {"a missing switch keeps its default off", "SnapCovered", "", "0"},
    {"zero switches off", "ResizeTogether", "0", "0"},
    {"any other whole number switches on", "SnapCovered", "2", "1"},
    {"a hexadecimal zero switches off", "SnapResize", "$0", "0"},
    {"a word gives the default", "SnapCovered", "on", "0"},
    {"a gap within range is kept", "WindowGap", "6", "6"},
    {"the largest gap", "ScreenGap", "100", "100"},
    {"a gap beyond the range is 0", "WindowGap", "101", "0"},
    {"a negative gap is 0", "ScreenGap", "-1", "0"},
    {"a gap that is not a number is 0", "WindowGap", "wide", "0"},
    {"a hexadecimal gap", "ScreenGap", "0x10", "16"},
    {"a missing text is empty", "PauseKey", "", ""},
    {"a text is kept as written", "PauseKey", "Ctrl+Alt+K", "Ctrl+Alt+K"},
    {"a key is written back in its own spelling", "PauseKey", "alt+ctrl+k", "Ctrl+Alt+K"},
    {"a key that does not parse is written back empty", "PauseKey", "Ctrl+K+L", ""},
    {"a key without a modifier it needs is written back empty", "PauseKey", "K", ""},
};

class MoreSettingsKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MoreSettingsKey, IsReadAndWrittenBack) {
  const KeyCase& c = GetParam();
  // The reader asks for each key by name; this lambda gives the row's text for the row's key and
  // an empty string, meaning missing, for every other key.
  const TMoreSettings s = ReadMoreSettings([&](const char* key) {
    return std::string(key) == c.key ? c.text : std::string();
  });
  std::map<std::string, std::string> written;
  // A map keeps one entry per distinct key, and at() below fails the test with an exception if the
  // row's key was not written.
  for (const auto& [key, text] : MoreSettingsText(s)) written[key] = text;
  EXPECT_EQ(c.written, written.at(c.key));
  // Because the map holds each key once, a size equal to kMoreKeys's count shows that as many
  // distinct keys were written as that list names.
  EXPECT_EQ(std::size(kMoreKeys), written.size()) << "every key is written, once";
}

INSTANTIATE_TEST_SUITE_P(Cases, MoreSettingsKey, ::testing::ValuesIn(kKeyCases), NameOfRow{});

TEST(MoreSettings, AnEmptyFileGivesTheDefaults) {
  const TMoreSettings s = ReadMoreSettings([](const char*) { return std::string(); });
  EXPECT_TRUE(s.SnapResize);
  EXPECT_FALSE(s.SnapCovered);
  EXPECT_TRUE(s.ResizeTogether);
  EXPECT_EQ(0, s.WindowGap);
  EXPECT_EQ(0, s.ScreenGap);
  EXPECT_EQ("", s.PauseKey);
}

TEST(MoreSettings, AKeyThatDoesNotParseIsNoKeyInMemory) {
  // The text is refused when it is read, not only when it is written, so the setting in memory is
  // already empty.
  const TMoreSettings s = ReadMoreSettings([](const char* key) {
    return std::string(key) == "PauseKey" ? std::string("Hyper+K") : std::string();
  });
  EXPECT_EQ("", s.PauseKey);
}

TEST(MoreSettings, AGapSetOutOfRangeInMemoryIsWrittenAsZero) {
  TMoreSettings s;
  // 250 lies outside 0 to 100 and is set without going through the reader; the writer applies the
  // range again.
  s.WindowGap = 250;
  for (const auto& [key, text] : MoreSettingsText(s)) {
    if (std::string(key) == "WindowGap") {
      EXPECT_EQ("0", text);
    }
  }
}

}  // namespace
}  // namespace kuvella

namespace kuvella {
namespace {

// ---- The leave-alone section written into the settings file's text ----------------------------

struct SectionTextCase {
  const char* name;
  std::string before;
  std::vector<std::string> lines;
  std::string after;
};

std::ostream& operator<<(std::ostream& os, const SectionTextCase& c) { return os << c.name; }

// WithSection replaces the section's lines where the section first appears, keeps every other
// byte, bare LF breaks included, and writes its own header and lines with CRLF. A header is a
// whole trimmed line compared without case, so a value that mentions it is not one. Later copies
// of the section are dropped, and blank lines inside the old section go with it. A missing section
// is added at the end after a line break when the text lacks one, and an empty list removes the
// section.
const SectionTextCase kSectionTextCases[] = {
    {"a missing section is added at the end", "[Setting]\r\nMagneticLevel=8\r\n", {"a.exe"},
     "[Setting]\r\nMagneticLevel=8\r\n[LeaveAlone]\r\na.exe\r\n"},
    {"a last line without its line break gets one first", "[Setting]\r\nMagneticLevel=8",
     {"a.exe"}, "[Setting]\r\nMagneticLevel=8\r\n[LeaveAlone]\r\na.exe\r\n"},
    {"an empty file gets the section alone", "", {"a.exe", "b.exe"},
     "[LeaveAlone]\r\na.exe\r\nb.exe\r\n"},
    {"the section's lines are replaced where it stands",
     "[LeaveAlone]\r\nold.exe\r\n\r\n[Setting]\r\nSoundEnable=1\r\n", {"a.exe", "b*.exe"},
     "[LeaveAlone]\r\na.exe\r\nb*.exe\r\n[Setting]\r\nSoundEnable=1\r\n"},
    {"the header is found without case and written as ours", "[leavealone]\r\nold.exe\r\n",
     {"a.exe"}, "[LeaveAlone]\r\na.exe\r\n"},
    {"a header with spaces around is found", "  [LeaveAlone]  \r\nold.exe\r\n[X]\r\nk=v\r\n",
     {"a.exe"}, "[LeaveAlone]\r\na.exe\r\n[X]\r\nk=v\r\n"},
    {"no lines take the section out and keep the rest",
     "[Setting]\r\nA=1\r\n[LeaveAlone]\r\nold.exe\r\n[Other]\r\nB=2\r\n", {},
     "[Setting]\r\nA=1\r\n[Other]\r\nB=2\r\n"},
    {"no lines and no section leave the file as it is", "[Setting]\r\nA=1\r\n", {},
     "[Setting]\r\nA=1\r\n"},
    {"a section there twice is written once, at its first place",
     "[LeaveAlone]\r\none.exe\r\n[Setting]\r\nA=1\r\n[LeaveAlone]\r\ntwo.exe\r\n", {"a.exe"},
     "[LeaveAlone]\r\na.exe\r\n[Setting]\r\nA=1\r\n"},
    {"other sections' bytes stay, bare line breaks too",
     "; mine\n[Setting]\nSoundFile=C:\\\x95\x5C\\snap.wav\n[LeaveAlone]\nold.exe\n", {"a.exe"},
     "; mine\n[Setting]\nSoundFile=C:\\\x95\x5C\\snap.wav\n[LeaveAlone]\r\na.exe\r\n"},
    {"a value that names the section is no header", "[Setting]\r\nX=[LeaveAlone]\r\n",
     {"a.exe"}, "[Setting]\r\nX=[LeaveAlone]\r\n[LeaveAlone]\r\na.exe\r\n"},
};

class LeaveAloneSectionText : public ::testing::TestWithParam<SectionTextCase> {};

TEST_P(LeaveAloneSectionText, HoldsExactlyTheLines) {
  const SectionTextCase& c = GetParam();
  EXPECT_EQ(c.after, WithSection(c.before, kLeaveAloneSection, c.lines));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveAloneSectionText, ::testing::ValuesIn(kSectionTextCases),
                         NameOfRow{});

}  // namespace
}  // namespace kuvella
