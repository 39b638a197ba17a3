// The settings after the first four: each key's text read at start and written at close.
#include <gtest/gtest.h>

#include <map>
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
  const TMoreSettings s = ReadMoreSettings([&](const char* key) {
    return std::string(key) == c.key ? c.text : std::string();
  });
  std::map<std::string, std::string> written;
  for (const auto& [key, text] : MoreSettingsText(s)) written[key] = text;
  EXPECT_EQ(c.written, written.at(c.key));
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
  const TMoreSettings s = ReadMoreSettings([](const char* key) {
    return std::string(key) == "PauseKey" ? std::string("Hyper+K") : std::string();
  });
  EXPECT_EQ("", s.PauseKey);
}

TEST(MoreSettings, AGapSetOutOfRangeInMemoryIsWrittenAsZero) {
  TMoreSettings s;
  s.WindowGap = 250;
  for (const auto& [key, text] : MoreSettingsText(s)) {
    if (std::string(key) == "WindowGap") {
      EXPECT_EQ("0", text);
    }
  }
}

}  // namespace
}  // namespace kuvella
