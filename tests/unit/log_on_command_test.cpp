// The log-on entry's command: what Kuvella writes, and which program a value names.
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "LogOnCommand.h"

namespace kuvella {
namespace {

struct ProgramCase {
  const char* name;
  std::wstring command;  // the Run value as found
  std::wstring program;  // the program it starts; "" for none
};

std::ostream& operator<<(std::ostream& os, const ProgramCase& c) { return os << c.name; }

// A quoted value names what lies between the quotes, trimmed, and anything after the closing quote
// is ignored. An unquoted value names the whole trimmed text, spaces and all. An empty result,
// from nothing, spaces, empty quotes or an unclosed quote, names no program.
const ProgramCase kProgramCases[] = {
    {"a quoted path is the path", L"\"C:\\Tools\\Kuvella\\kuvella.exe\"",
     L"C:\\Tools\\Kuvella\\kuvella.exe"},
    {"a quoted path with spaces", L"\"C:\\Program Files\\Kuvella\\kuvella.exe\"",
     L"C:\\Program Files\\Kuvella\\kuvella.exe"},
    {"arguments after the quotes do not count", L"\"C:\\K\\kuvella.exe\" /min",
     L"C:\\K\\kuvella.exe"},
    {"an unquoted path is the whole value", L"C:\\Tools\\kuvella.exe", L"C:\\Tools\\kuvella.exe"},
    {"an unquoted path with spaces is the whole value", L"C:\\Program Files\\kuvella.exe",
     L"C:\\Program Files\\kuvella.exe"},
    {"spaces around the value do not count", L"  \"C:\\K\\kuvella.exe\"  ", L"C:\\K\\kuvella.exe"},
    {"spaces inside the quotes at either end do not count", L"\" C:\\K\\kuvella.exe \"",
     L"C:\\K\\kuvella.exe"},
    {"a Japanese folder", L"\"C:\\\u8868\u793A\\kuvella.exe\"", L"C:\\\u8868\u793A\\kuvella.exe"},
    {"an empty value names none", L"", L""},
    {"spaces only name none", L"   ", L""},
    {"empty quotes name none", L"\"\"", L""},
    {"an unclosed quote names none", L"\"C:\\K\\kuvella.exe", L""},
};

class LogOnProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(LogOnProgram, IsFoundInTheCommand) {
  EXPECT_EQ(GetParam().program, ProgramOfCommand(GetParam().command));
}

INSTANTIATE_TEST_SUITE_P(Cases, LogOnProgram, ::testing::ValuesIn(kProgramCases), NameOfRow{});

TEST(LogOnCommand, IsTheQuotedPathAndNamesItAgain) {
  // Each literal is copied into a std::wstring so the concatenation below works on wide strings.
  for (const std::wstring path : {L"C:\\Tools\\Kuvella\\kuvella.exe",
                                  L"C:\\Program Files\\Kuvella\\kuvella.exe",
                                  L"Z:\\tmp\\\u8868\u793A\\kuvella.exe"}) {
    // The command is the path wrapped in double quotes with no arguments, and ProgramOfCommand
    // recovers the exact path from it, spaces and non-ASCII folders included.
    EXPECT_EQ(L"\"" + path + L"\"", LogOnCommand(path));
    EXPECT_EQ(path, ProgramOfCommand(LogOnCommand(path)));
  }
}

}  // namespace
}  // namespace kuvella
