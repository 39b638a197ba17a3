/*
 * Reads and writes the pause key text. ParseKeyText splits the text at each '+', trims each piece
 * and matches it without case, first as a modifier and then as a key. KeyText spells a chord back
 * in one fixed order, and NormalKeyText chains the two. HotKeyControlValue and
 * ChordOfHotKeyControl translate between the modifier bits of RegisterHotKey and those of the
 * hot-key control.
 */
#include "KeyText.h"

#include <iterator>

namespace kuvella {

namespace {

struct Name {
  const char* text;
  std::uint8_t code;
};

constexpr Name kModifierNames[] = {
    {"Ctrl", kModCtrl}, {"Alt", kModAlt}, {"Shift", kModShift}, {"Win", kModWin}};

// The keys with names of more than one character; letters and digits are their own names.
constexpr Name kKeyNames[] = {
    {"Pause", 0x13}, {"Space", 0x20},  {"PageUp", 0x21}, {"PageDown", 0x22},
    {"End", 0x23},   {"Home", 0x24},   {"Left", 0x25},   {"Up", 0x26},
    {"Right", 0x27}, {"Down", 0x28},   {"Insert", 0x2D}, {"Delete", 0x2E},
};
constexpr std::uint8_t kF1 = 0x70, kF13 = 0x7C, kF24 = 0x87;

// ASCII letters only; every other byte stays as it is.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// Only spaces and tabs are trimmed.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::uint8_t> ModifierNamed(std::string_view name) {
  for (const Name& n : kModifierNames) {
    if (SameName(name, n.text)) return n.code;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> KeyNamed(std::string_view name) {
  // A single letter or digit is its own code: "k" gives 'K'.
  if (name.size() == 1) {
    const char c = Upper(name[0]);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint8_t>(c);
    return std::nullopt;
  }
  // Example: "f12" gives number 12 and kF1 + 11; "F05" (leading zero), "F0" and "F25" are
  // rejected.
  if (name.size() >= 2 && name.size() <= 3 && Upper(name[0]) == 'F') {
    // F1 to F24, no leading zero.
    int number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      number = number * 10 + (name[i] - '0');
    }
    if (name[1] == '0' || number < 1 || number > 24) return std::nullopt;
    return static_cast<std::uint8_t>(kF1 + number - 1);
  }
  for (const Name& n : kKeyNames) {
    if (SameName(name, n.text)) return n.code;
  }
  return std::nullopt;
}

// NameOfKey is the inverse of KeyNamed; an unknown code gives "", which KeyText treats as no
// chord.
std::string NameOfKey(std::uint8_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    return std::string(1, static_cast<char>(key));
  }
  if (key >= kF1 && key <= kF24) {
    const int n = key - kF1 + 1;
    std::string name = "F";
    // Example: n = 12 writes "F", then "1", then "2".
    if (n >= 10) name += static_cast<char>('0' + n / 10);
    return name += static_cast<char>('0' + n % 10);
  }
  for (const Name& n : kKeyNames) {
    if (n.code == key) return n.text;
  }
  return "";
}

}  // namespace

bool KeyStandsAlone(std::uint8_t key) { return key == 0x13 || (key >= kF13 && key <= kF24); }

std::optional<TKeyChord> ParseKeyText(std::string_view text) {
  TKeyChord chord;
  bool haveKey = false;
  for (;;) {
    // On the last piece find returns npos and substr takes the whole rest. An empty piece, as in
    // "Ctrl++K" or a trailing "+", is rejected.
    const std::size_t plus = text.find('+');
    const std::string_view name = Trimmed(text.substr(0, plus));
    if (haveKey || name.empty()) return std::nullopt;  // the key comes last, once
    if (const auto modifier = ModifierNamed(name)) {
      // A repeated modifier, such as "Ctrl+ctrl+K", names no chord.
      if (chord.modifiers & *modifier) return std::nullopt;
      chord.modifiers = static_cast<std::uint8_t>(chord.modifiers | *modifier);
    } else if (const auto key = KeyNamed(name)) {
      chord.key = *key;
      haveKey = true;
    } else {
      return std::nullopt;
    }
    if (plus == std::string_view::npos) break;
    text.remove_prefix(plus + 1);
  }
  if (!haveKey) return std::nullopt;
  // "K" alone gives nullopt; "F13" alone is allowed.
  if (chord.modifiers == 0 && !KeyStandsAlone(chord.key)) return std::nullopt;
  return chord;
}

std::string KeyText(const TKeyChord& chord) {
  std::string key = NameOfKey(chord.key);
  // Bits above Win make the chord unwritable.
  if (key.empty() || (chord.modifiers & ~0xF) != 0) return "";
  if (chord.modifiers == 0 && !KeyStandsAlone(chord.key)) return "";
  std::string out;
  // The order comes from kModifierNames: Alt and Ctrl bits on K give "Ctrl+Alt+K".
  for (const Name& n : kModifierNames) {
    if (chord.modifiers & n.code) out += std::string(n.text) + "+";
  }
  return out + key;
}

namespace {
// These bits differ from KeyModifier: Shift is 1 here but 4 there, and Alt is 4 here but 1 there.
constexpr std::uint8_t kControlShift = 0x1, kControlCtrl = 0x2, kControlAlt = 0x4, kControlExt = 0x8;

// Insert, Delete, Home, End, PageUp, PageDown and the arrows.
bool GreyBlockKey(std::uint8_t key) { return (key >= 0x21 && key <= 0x28) || key == 0x2D || key == 0x2E; }
}  // namespace

// Win is dropped. Example: Ctrl+Home gives high = 2 | 8, so the value is 0x0A24.
std::uint16_t HotKeyControlValue(const TKeyChord& chord) {
  unsigned high = 0;
  if (chord.modifiers & kModShift) high |= kControlShift;
  if (chord.modifiers & kModCtrl) high |= kControlCtrl;
  if (chord.modifiers & kModAlt) high |= kControlAlt;
  if (GreyBlockKey(chord.key)) high |= kControlExt;
  return static_cast<std::uint16_t>(high << 8 | chord.key);
}

// The extended bit is ignored, and Win never comes back.
TKeyChord ChordOfHotKeyControl(std::uint16_t value) {
  const auto high = static_cast<std::uint8_t>(value >> 8);
  TKeyChord chord;
  chord.key = static_cast<std::uint8_t>(value & 0xFF);
  if (high & kControlShift) chord.modifiers |= kModShift;
  if (high & kControlCtrl) chord.modifiers |= kModCtrl;
  if (high & kControlAlt) chord.modifiers |= kModAlt;
  return chord;
}

// Example: " ctrl + alt + k " gives "Ctrl+Alt+K".
std::string NormalKeyText(std::string_view text) {
  const auto chord = ParseKeyText(text);
  return chord ? KeyText(*chord) : "";
}

}  // namespace kuvella
