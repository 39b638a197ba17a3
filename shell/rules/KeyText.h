#pragma once
// The pause key in words, as the settings file holds it: modifiers joined to a key by "+"
// ("Ctrl+Alt+K"). Names are matched without case and written in one spelling, whatever the
// UI language. The numbers are the ones Windows uses, so that the shell can hand them on as
// they are: modifier bits as RegisterHotKey takes them, keys as virtual-key codes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuvella {

enum KeyModifier : std::uint8_t {
  kModAlt = 0x1,
  kModCtrl = 0x2,
  kModShift = 0x4,
  kModWin = 0x8,
};

struct TKeyChord {
  std::uint8_t modifiers = 0;  // KeyModifier bits
  std::uint8_t key = 0;        // a virtual-key code from the list KeyText knows
  friend bool operator==(const TKeyChord&, const TKeyChord&) = default;
};

// The chord a text names; nullopt for text that names none: an unknown name, a modifier twice,
// no key, a key that is not last or more than one key, or a key that needs a modifier and has
// none (every key but F13 to F24 and Pause needs one). Spaces around a name are allowed.
std::optional<TKeyChord> ParseKeyText(std::string_view text);

// The chord in words, modifiers in the order Ctrl, Alt, Shift, Win; "" for a chord that
// ParseKeyText would not give (a key the list does not know, one that needs a modifier and
// has none).
std::string KeyText(const TKeyChord& chord);

// Whether the key may stand alone, without a modifier.
bool KeyStandsAlone(std::uint8_t key);

// The text as the settings file keeps it: the chord's own spelling, or "" when it names none.
std::string NormalKeyText(std::string_view text);

// The standard hot-key control's value (HKM_GETHOTKEY, HKM_SETHOTKEY): the key in the low
// byte, in the high one its modifiers as the control has them (1 Shift, 2 Ctrl, 4 Alt) and 8
// for a key of the grey block beside the letters, so that the control names it right (Home,
// not Num 7). The control has no place for Win: it shows a chord without it.
std::uint16_t HotKeyControlValue(const TKeyChord& chord);
TKeyChord ChordOfHotKeyControl(std::uint16_t value);

}  // namespace kuvella
