// The pause key in words: what a text names, how it is written back, and what is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "KeyText.h"

namespace kuvella {
namespace {

// Windows virtual-key codes; F1 to F24 run without a gap, so F5 is kVkF1 + 4 and F13 directly
// follows F12.
constexpr std::uint8_t kVkPause = 0x13, kVkF1 = 0x70, kVkF12 = 0x7B, kVkF13 = 0x7C, kVkF24 = 0x87;

// One row per text: what ParseKeyText should give and the single spelling NormalKeyText should
// turn it into; a refused text is written back as the empty string.
struct ParseCase {
  const char* name;
  std::string text;
  std::optional<TKeyChord> chord;  // nullopt: refused
  std::string written;             // what the settings file keeps
};

// Lets gtest print a failing row by its name alone instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

const std::optional<TKeyChord> kRefused = std::nullopt;
constexpr std::uint8_t kCtrlAlt = kModCtrl | kModAlt;

// Accepted texts come first and refusals after, with a few accepted rows among the refusals to
// show where a rule stops: Shift does count as a modifier, and a bare F is the letter key.
// Modifiers may come in any order and case but once each, before exactly one key; a letter, digit,
// F1 to F12 or named key needs at least one modifier, while F13 to F24 and Pause may stand alone.
const ParseCase kParseCases[] = {
    {"the issue's example", "Ctrl+Alt+K", TKeyChord{kCtrlAlt, 'K'}, "Ctrl+Alt+K"},
    {"names in any case", "cTRL+aLT+k", TKeyChord{kCtrlAlt, 'K'}, "Ctrl+Alt+K"},
    {"modifiers in any order are written Ctrl Alt Shift Win",
     "Win+Shift+Alt+Ctrl+F5", TKeyChord{0xF, kVkF1 + 4}, "Ctrl+Alt+Shift+Win+F5"},
    {"spaces around names", "  Ctrl +  Shift+ P ", TKeyChord{kModCtrl | kModShift, 'P'},
     "Ctrl+Shift+P"},
    {"a digit", "Alt+0", TKeyChord{kModAlt, '0'}, "Alt+0"},
    {"the last digit", "Win+9", TKeyChord{kModWin, '9'}, "Win+9"},
    {"F1", "Shift+F1", TKeyChord{kModShift, kVkF1}, "Shift+F1"},
    {"F12 with a modifier", "Ctrl+F12", TKeyChord{kModCtrl, kVkF12}, "Ctrl+F12"},
    {"F13 stands alone", "F13", TKeyChord{0, kVkF13}, "F13"},
    {"F24 stands alone, in lower case", "f24", TKeyChord{0, kVkF24}, "F24"},
    {"Pause stands alone", "PAUSE", TKeyChord{0, kVkPause}, "Pause"},
    {"Pause with a modifier", "Ctrl+Pause", TKeyChord{kModCtrl, kVkPause}, "Ctrl+Pause"},
    {"F13 with a modifier", "Alt+F13", TKeyChord{kModAlt, kVkF13}, "Alt+F13"},
    {"Space", "Ctrl+space", TKeyChord{kModCtrl, 0x20}, "Ctrl+Space"},
    {"Insert", "Ctrl+insert", TKeyChord{kModCtrl, 0x2D}, "Ctrl+Insert"},
    {"Delete", "Ctrl+Alt+DELETE", TKeyChord{kCtrlAlt, 0x2E}, "Ctrl+Alt+Delete"},
    {"Home", "Alt+home", TKeyChord{kModAlt, 0x24}, "Alt+Home"},
    {"End", "Alt+end", TKeyChord{kModAlt, 0x23}, "Alt+End"},
    {"PageUp", "Win+pageup", TKeyChord{kModWin, 0x21}, "Win+PageUp"},
    {"PageDown", "Win+PAGEDOWN", TKeyChord{kModWin, 0x22}, "Win+PageDown"},
    {"Up", "Shift+Ctrl+up", TKeyChord{kModCtrl | kModShift, 0x26}, "Ctrl+Shift+Up"},
    {"Down", "Ctrl+down", TKeyChord{kModCtrl, 0x28}, "Ctrl+Down"},
    {"Left", "Ctrl+left", TKeyChord{kModCtrl, 0x25}, "Ctrl+Left"},
    {"Right", "Ctrl+right", TKeyChord{kModCtrl, 0x27}, "Ctrl+Right"},

    {"empty is no key", "", kRefused, ""},
    {"spaces only are no key", "   ", kRefused, ""},
    {"a letter alone needs a modifier", "K", kRefused, ""},
    {"F12 alone needs a modifier", "F12", kRefused, ""},
    {"Space alone needs a modifier", "Space", kRefused, ""},
    {"Shift counts as a modifier", "Shift+A", TKeyChord{kModShift, 'A'}, "Shift+A"},
    {"modifiers without a key", "Ctrl+Alt", kRefused, ""},
    {"a modifier alone", "Ctrl", kRefused, ""},
    {"a trailing plus", "Ctrl+K+", kRefused, ""},
    {"a leading plus", "+Ctrl+K", kRefused, ""},
    {"two pluses in a row", "Ctrl++K", kRefused, ""},
    {"a modifier twice", "Ctrl+ctrl+K", kRefused, ""},
    {"two keys", "Ctrl+K+L", kRefused, ""},
    {"the key before a modifier", "K+Ctrl", kRefused, ""},
    {"an unknown modifier name", "Control+K", kRefused, ""},
    {"an unknown key name", "Ctrl+Escape", kRefused, ""},
    {"F0 is no key", "Ctrl+F0", kRefused, ""},
    {"F25 is no key", "Ctrl+F25", kRefused, ""},
    {"F with a leading zero is no key", "Ctrl+F01", kRefused, ""},
    {"F alone is a letter", "Ctrl+F", TKeyChord{kModCtrl, 'F'}, "Ctrl+F"},
    {"a space inside a name", "Ctrl+Page Up", kRefused, ""},
    {"another separator", "Ctrl-K", kRefused, ""},
    {"punctuation is no key", "Ctrl+;", kRefused, ""},
    {"a Japanese key name is no key", "Ctrl+\x83\x4C", kRefused, ""},
    {"a name with a NUL inside", std::string("Ctrl+K\0", 7), kRefused, ""},
};

class KeyTextParse : public ::testing::TestWithParam<ParseCase> {};

// Each row checks whether the text is accepted, the chord it names, its one written spelling, and
// that this spelling is a fixed point: parsed again it names the same chord, and normalizing it
// changes nothing.
TEST_P(KeyTextParse, NamesItsChordAndIsWrittenInOneSpelling) {
  const ParseCase& c = GetParam();
  const std::optional<TKeyChord> chord = ParseKeyText(c.text);
  EXPECT_EQ(c.chord.has_value(), chord.has_value());
  // Fields are compared one at a time so a failure says whether the modifiers or the key differ;
  // when acceptance already disagrees, the line above has failed and nothing more is compared.
  if (c.chord && chord) {
    EXPECT_EQ(c.chord->modifiers, chord->modifiers);
    EXPECT_EQ(c.chord->key, chord->key);
  }
  // A refused text normalizes to the empty string, so nothing is kept for it in the settings file.
  EXPECT_EQ(c.written, NormalKeyText(c.text));
  // What is written reads back as the same chord and is written the same again.
  if (chord) {
    EXPECT_EQ(chord, ParseKeyText(c.written));
    EXPECT_EQ(c.written, NormalKeyText(c.written));
  }
}

// The fourth argument names each generated test after its row.
INSTANTIATE_TEST_SUITE_P(Cases, KeyTextParse, ::testing::ValuesIn(kParseCases), NameOfRow{});

// Every key the list knows, with every set of modifiers: written, then read back.
std::vector<std::uint8_t> KnownKeys() {
  std::vector<std::uint8_t> keys;
  // The virtual-key codes of letters and digits are their upper-case ASCII codes.
  for (int k = 'A'; k <= 'Z'; ++k) keys.push_back(static_cast<std::uint8_t>(k));
  for (int k = '0'; k <= '9'; ++k) keys.push_back(static_cast<std::uint8_t>(k));
  for (int k = kVkF1; k <= kVkF24; ++k) keys.push_back(static_cast<std::uint8_t>(k));
  // The twelve named keys of the parse table: Pause, Space, PageUp, PageDown, End, Home, Left, Up,
  // Right, Down, Insert and Delete.
  for (int k : {0x13, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E}) {
    keys.push_back(static_cast<std::uint8_t>(k));
  }
  return keys;
}

TEST(KeyTextRoundTrip, EveryKnownChordIsWrittenAndReadBackAsItself) {
  const std::vector<std::uint8_t> keys = KnownKeys();
  // 26 letters, 10 digits, 24 function keys and 12 named keys make 72 keys; each is tried with 16
  // modifier sets, 1152 chords in all.
  EXPECT_EQ(26u + 10u + 24u + 12u, keys.size());
  for (std::uint8_t key : keys) {
    // modifiers is a uint8_t and the loop stops once it reaches 0x10, so every combination of the
    // four modifier bits, from none to all, is tried.
    for (std::uint8_t modifiers = 0; modifiers <= 0xF; ++modifiers) {
      const TKeyChord chord{modifiers, key};
      const std::string text = KeyText(chord);
      SCOPED_TRACE(text);
      // With no modifier, only keys that stand alone have a text; every other key must give an
      // empty one.
      if (modifiers == 0 && !KeyStandsAlone(key)) {
        EXPECT_EQ("", text) << "key " << int{key} << " alone";
        continue;
      }
      // An empty text here ends the test at once rather than going on to parse it.
      ASSERT_FALSE(text.empty()) << "key " << int{key} << ", modifiers " << int{modifiers};
      EXPECT_EQ(chord, ParseKeyText(text));
    }
  }
}

TEST(KeyTextRoundTrip, KeysTheListDoesNotKnowAreNotWritten) {
  // Escape, Tab, Enter, a numpad digit, ";" and an unknown modifier bit.
  for (const TKeyChord chord : {TKeyChord{kModCtrl, 0x1B}, TKeyChord{kModCtrl, 0x09},
                                TKeyChord{kModAlt, 0x0D}, TKeyChord{kModCtrl, 0x65},
                                TKeyChord{kModCtrl, 0xBA}, TKeyChord{0x10, 'K'},
                                TKeyChord{0, 0}}) {
    // The message names the chord by its numbers, since KeyText gives no text to name it by.
    EXPECT_EQ("", KeyText(chord)) << int{chord.modifiers} << "+" << int{chord.key};
  }
}

TEST(KeyTextRoundTrip, OnlyF13ToF24AndPauseStandAlone) {
  for (int key = 0; key < 256; ++key) {
    // All 256 byte values are checked, so no key beyond Pause and F13 to F24 may stand alone.
    const bool alone = key == kVkPause || (key >= kVkF13 && key <= kVkF24);
    EXPECT_EQ(alone, KeyStandsAlone(static_cast<std::uint8_t>(key))) << key;
  }
}

// ---- The hot-key control's value ---------------------------------------------------------------

struct ControlCase {
  const char* name;
  TKeyChord chord;
  // The low byte is the virtual key and the high byte holds the control's flags: Shift 1, Ctrl 2,
  // Alt 4, and 8 for an extended key. Ctrl+Alt+K is (2|4)<<8 | 0x4B = 0x064B.
  std::uint16_t value;  // HKM_SETHOTKEY's
};

std::ostream& operator<<(std::ostream& os, const ControlCase& c) { return os << c.name; }

// Grey-block keys carry the extended flag on top of their modifiers: Ctrl+Home is (2|8)<<8 | 0x24
// = 0x0A24 and Alt+Insert is (4|8)<<8 | 0x2D = 0x0C2D. Pause and Space carry no such flag.
const ControlCase kControlCases[] = {
    {"Ctrl+Alt+K", TKeyChord{kCtrlAlt, 'K'}, 0x064B},
    {"Shift+F1", TKeyChord{kModShift, kVkF1}, 0x0170},
    {"all three modifiers", TKeyChord{kModCtrl | kModAlt | kModShift, '5'}, 0x0735},
    {"F13 alone", TKeyChord{0, kVkF13}, 0x007C},
    {"Pause alone is no grey-block key", TKeyChord{0, kVkPause}, 0x0013},
    {"Home is a grey-block key", TKeyChord{kModCtrl, 0x24}, 0x0A24},
    {"Insert is a grey-block key", TKeyChord{kModAlt, 0x2D}, 0x0C2D},
    {"Delete is a grey-block key", TKeyChord{kModAlt, 0x2E}, 0x0C2E},
    {"PageUp is a grey-block key", TKeyChord{kModCtrl, 0x21}, 0x0A21},
    {"Down is a grey-block key", TKeyChord{kModCtrl, 0x28}, 0x0A28},
    {"Space is not", TKeyChord{kModCtrl, 0x20}, 0x0220},
};

class HotKeyControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(HotKeyControl, ShowsTheChordAndGivesItBack) {
  const ControlCase& c = GetParam();
  EXPECT_EQ(c.value, HotKeyControlValue(c.chord));
  // Read back, each value must give the very chord it came from, so these rows lose nothing on the
  // round trip.
  EXPECT_EQ(c.chord, ChordOfHotKeyControl(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, HotKeyControl, ::testing::ValuesIn(kControlCases), NameOfRow{});

TEST(HotKeyControlValue, WinHasNoPlaceAndTheGreyBlockMarkIsNotAModifier) {
  // The control has no Win flag, so adding Win leaves the value unchanged, and reading the value
  // back cannot restore Win.
  EXPECT_EQ(HotKeyControlValue(TKeyChord{kModCtrl, 'K'}), HotKeyControlValue(TKeyChord{kModCtrl | kModWin, 'K'}));
  // The same key from the number pad, with Num Lock off, is the same key.
  EXPECT_EQ((TKeyChord{kModCtrl, 0x24}), ChordOfHotKeyControl(0x0224));
  // A zero value, the control with nothing set, reads as no modifiers and key 0.
  EXPECT_EQ((TKeyChord{0, 0}), ChordOfHotKeyControl(0));
}

}  // namespace
}  // namespace kuvella
