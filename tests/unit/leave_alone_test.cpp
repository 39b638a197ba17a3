// The leave-alone list's rules: the names it may hold, the match, its section in the settings
// file read and written, the drop-down's order and the tray menu's entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "LeaveAlone.h"
#include "LeaveAloneCases.h"
#include "MoreSettings.h"

namespace kuvella {
namespace {

// Stands in for the system's file-name pattern match: "*" any run, "?" one character,
// letters without case. (Kuvella itself uses the system's.)
bool StandInMatch(const char* name, const char* pattern) {
  // Only the ASCII letters A to Z are lowered; every other byte, including the bytes of
  // double-byte characters, must match exactly.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // An exhausted pattern matches only an exhausted name.
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    // A star tries the rest of the pattern against every suffix of the name, from the current
    // position through the empty suffix at the terminating NUL. For "game*.e?e" against
    // "game12.exe", the star takes "12" once ".exe" is reached.
    for (const char* n = name;; ++n) {
      if (StandInMatch(n, pattern + 1)) return true;
      if (*n == '\0') return false;
    }
  }
  // A pattern character other than a star cannot match past the end of the name.
  if (*name == '\0') return false;
  if (*pattern != '?' && lower(*pattern) != lower(*name)) return false;
  return StandInMatch(name + 1, pattern + 1);
}

// Gives the matcher the std::string signature that IsLeftAlone is called with below.
bool StandIn(const std::string& name, const std::string& pattern) {
  return StandInMatch(name.c_str(), pattern.c_str());
}

// ---- The match ----------------------------------------------------------------------------


class LeaveAloneMatch : public ::testing::TestWithParam<LeaveAloneCase> {};

TEST_P(LeaveAloneMatch, FollowsTheListAsTheFileHoldsIt) {
  const LeaveAloneCase& c = GetParam();
  // Each case goes through the section reader first, so the match sees the list after the reader's
  // trimming, dropping and removal of duplicates.
  const std::vector<std::string> list = ReadLeaveAloneSection(c.lines);
  EXPECT_EQ(c.leftAlone, IsLeftAlone(c.path, list, StandIn));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveAloneMatch, ::testing::ValuesIn(LeaveAloneCases()),
                         NameOfRow{});

// ---- Names --------------------------------------------------------------------------------

struct NameCase {
  const char* name;
  std::string text;
  NameProblem problem;
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.name; }

// Names are trimmed before they are judged, length included: 256 letters plus ".exe" make 260
// bytes and are accepted, while one more byte is refused. A colon counts as a path separator, and
// a separator is reported ahead of an equals sign when both occur. A 0x5C second byte inside a
// double-byte character is not taken as a backslash, so the name is walked by character; an equals
// sign after such a character still counts.
const NameCase kNameCases[] = {
    {"a file name is one", "mstsc.exe", NameProblem::None},
    {"a pattern is one", "game*.e?e", NameProblem::None},
    {"spaces around a name do not count", "  vlc.exe  ", NameProblem::None},
    {"a name without an extension is one", "putty", NameProblem::None},
    {"nothing is no name", "", NameProblem::Empty},
    {"spaces alone are no name", " \t ", NameProblem::Empty},
    {"a backslash makes a path", "C:\\Tools\\vlc.exe", NameProblem::PathSeparator},
    {"a slash makes a path", "Tools/vlc.exe", NameProblem::PathSeparator},
    {"a colon names a drive", "C:vlc.exe", NameProblem::PathSeparator},
    {"an equals sign would make a key", "vlc.exe=1", NameProblem::Equals},
    {"a path with an equals sign is told as a path", "a=b\\c.exe", NameProblem::PathSeparator},
    {"260 bytes are a name", std::string(256, 'a') + ".exe", NameProblem::None},
    {"261 bytes are too many", std::string(257, 'a') + ".exe", NameProblem::TooLong},
    {"spaces around 260 bytes do not count", "  " + std::string(256, 'a') + ".exe  ",
     NameProblem::None},
    {"a double-byte character ending in a backslash byte is no path", "\x95\x5C\x8E\xA6.exe",
     NameProblem::None},
    {"a double-byte character ending in an equals byte does not occur but a real one counts",
     "\x95\x5C=.exe", NameProblem::Equals},
};

class LeaveAloneName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LeaveAloneName, IsJudgedAsAFileName) {
  EXPECT_EQ(GetParam().problem, ProblemWithName(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveAloneName, ::testing::ValuesIn(kNameCases), NameOfRow{});

struct PathCase {
  const char* name;
  std::string path;
  std::string file;
};

std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.name; }

// The file name is what follows the last backslash, slash or colon, or the whole text when there
// is none. A path ending in a separator gives an empty name, and a 0x5C second byte of a
// double-byte character is not a separator.
const PathCase kPathCases[] = {
    {"the last part of a path", "C:\\Windows\\System32\\mstsc.exe", "mstsc.exe"},
    {"a path with slashes", "C:/Tools/vlc.exe", "vlc.exe"},
    {"a name alone", "vlc.exe", "vlc.exe"},
    {"a drive and a name", "C:vlc.exe", "vlc.exe"},
    {"a device path", "\\\\?\\C:\\Tools\\vlc.exe", "vlc.exe"},
    {"a double-byte name whose second byte is a backslash's", "C:\\\x95\x5C\x8E\xA6\\\x95\x5C.exe",
     "\x95\x5C.exe"},
    {"nothing", "", ""},
    {"a folder", "C:\\Tools\\", ""},
};

class ProgramFile : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProgramFile, IsWhatFollowsTheLastSeparator) {
  EXPECT_EQ(GetParam().file, ProgramFileName(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFile, ::testing::ValuesIn(kPathCases), NameOfRow{});

// AddLeaveAlone trims the name, refuses any name ProblemWithName objects to and any name already
// listed when compared without case, appends the rest at the end, and returns whether it added
// one.
TEST(LeaveAloneList, AddsANameOnceWithoutCaseAtTheEnd) {
  std::vector<std::string> list;
  EXPECT_TRUE(AddLeaveAlone(list, "mstsc.exe"));
  EXPECT_TRUE(AddLeaveAlone(list, " vlc.exe "));
  EXPECT_FALSE(AddLeaveAlone(list, "MSTSC.EXE")) << "already there without case";
  EXPECT_FALSE(AddLeaveAlone(list, "C:\\x\\a.exe")) << "a path";
  EXPECT_FALSE(AddLeaveAlone(list, ""));
  EXPECT_TRUE(AddLeaveAlone(list, "game*.exe"));
  EXPECT_EQ(list, (std::vector<std::string>{"mstsc.exe", "vlc.exe", "game*.exe"}));
  // Double-byte characters are compared byte for byte: 0x83 0x41 and 0x83 0x61 are two
  // different characters, though their second bytes are "A" and "a".
  EXPECT_TRUE(AddLeaveAlone(list, "\x83\x41.exe"));
  EXPECT_TRUE(AddLeaveAlone(list, "\x83\x61.exe"));
  // The double-byte character matches the first entry byte for byte and ".EXE" matches ".exe"
  // without case, so this is a duplicate.
  EXPECT_FALSE(AddLeaveAlone(list, "\x83\x41.EXE"));
  EXPECT_EQ(5u, list.size());
}

// ---- The section in the settings file --------------------------------------------------------

struct SectionCase {
  const char* name;
  std::vector<std::string> lines;  // as read
  std::vector<std::string> list;   // what they give, and what the close writes
};

std::ostream& operator<<(std::ostream& os, const SectionCase& c) { return os << c.name; }

// 500 names, program1000.exe to program1499.exe, in ascending order.
std::vector<std::string> ManyPrograms() {
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) names.push_back("program" + std::to_string(1000 + i) + ".exe");
  return names;
}

std::vector<std::string> ManyProgramsTwice() {
  std::vector<std::string> lines = ManyPrograms();
  // Appends upper-case copies in descending order, 1000 lines in all; each copy repeats a name
  // already seen, so reading must drop all 500 copies and keep the first order.
  for (int i = 499; i >= 0; --i) lines.push_back("PROGRAM" + std::to_string(1000 + i) + ".EXE");
  return lines;
}

// Reading trims each line of spaces and tabs alike, drops lines that ProblemWithName objects to,
// and drops any name seen before without case, keeping the first spelling and position.
const SectionCase kSectionCases[] = {
    {"no section is an empty list and writes none", {}, {}},
    {"one program", {"mstsc.exe"}, {"mstsc.exe"}},
    {"the order is kept", {"vlc.exe", "mstsc.exe", "game*.exe"},
     {"vlc.exe", "mstsc.exe", "game*.exe"}},
    {"odd lines are dropped and not written back",
     {"", "  ", " mstsc.exe ", "C:\\Tools\\vlc.exe", "Tools/vlc.exe", "a=b", "vlc.exe=1", "x:y",
      std::string(261, 'a'), "\tvlc.exe"},
     {"mstsc.exe", "vlc.exe"}},
    {"a name seen before without case is dropped, the first kept",
     {"VLC.exe", "mstsc.exe", "vlc.EXE", "MSTSC.EXE"}, {"VLC.exe", "mstsc.exe"}},
    {"only odd lines are an empty list and write no section", {"", "a=b", "C:\\x.exe"}, {}},
    {"500 programs in their order", ManyPrograms(), ManyPrograms()},
    {"500 programs, each twice", ManyProgramsTwice(), ManyPrograms()},
};

class LeaveAloneSection : public ::testing::TestWithParam<SectionCase> {};

TEST_P(LeaveAloneSection, IsReadAndWrittenBackTheSame) {
  const SectionCase& c = GetParam();
  const std::vector<std::string> list = ReadLeaveAloneSection(c.lines);
  EXPECT_EQ(c.list, list);
  // Writing gives back the list as it is, so reading, writing and reading again is stable.
  const std::vector<std::string> written = LeaveAloneSectionLines(list);
  EXPECT_EQ(c.list, written) << "the close writes the list as it is";
  EXPECT_EQ(list, ReadLeaveAloneSection(written)) << "read again at the next start";
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveAloneSection, ::testing::ValuesIn(kSectionCases),
                         NameOfRow{});

// ---- The drop-down and the menu entry --------------------------------------------------------

TEST(LeaveAloneDropDown, ListsEachProgramOnceSortedWithoutCase) {
  // Empty names are dropped, duplicates without case keep the first spelling met ("Explorer.EXE",
  // "notepad.exe"), and the rest are sorted without case, so "b.exe" comes first.
  EXPECT_EQ(SortedPrograms({"notepad.exe", "Explorer.EXE", "vlc.exe", "NOTEPAD.EXE", "",
                            "explorer.exe", "b.exe"}),
            (std::vector<std::string>{"b.exe", "Explorer.EXE", "notepad.exe", "vlc.exe"}));
  EXPECT_TRUE(SortedPrograms({}).empty());
}

struct CaptionCase {
  const char* name;
  const char* caption;
  const char* program;
  std::string before, shown, after;
};

std::ostream& operator<<(std::ostream& os, const CaptionCase& c) { return os << c.name; }

// The caption marks the program's place with %s, and AroundName splits it into the text before and
// after. MenuName doubles each ampersand in the program's name so the menu shows a literal one
// instead of underlining the next letter.
const CaptionCase kCaptionCases[] = {
    {"the name goes in the middle", "&Leave %s alone", "notepad.exe", "&Leave ", "notepad.exe",
     " alone"},
    {"the name goes first", "%s \x82\xF0\x93\xAE\x82\xA9\x82\xB3\x82\xC8\x82\xA2(&L)", "vlc.exe", "",
     "vlc.exe", " \x82\xF0\x93\xAE\x82\xA9\x82\xB3\x82\xC8\x82\xA2(&L)"},
    {"an ampersand in the name marks no access key", "&Leave %s alone", "rock&roll.exe",
     "&Leave ", "rock&&roll.exe", " alone"},
};

class LeaveAloneCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(LeaveAloneCaption, NamesTheProgram) {
  const CaptionCase& c = GetParam();
  // Access keys written in the caption itself, "&Leave" or "(&L)", stay single.
  const auto [before, after] = AroundName(c.caption);
  EXPECT_EQ(c.before, before);
  EXPECT_EQ(c.after, after);
  EXPECT_EQ(c.shown, MenuName(c.program));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveAloneCaption, ::testing::ValuesIn(kCaptionCases),
                         NameOfRow{});

}  // namespace
}  // namespace kuvella
