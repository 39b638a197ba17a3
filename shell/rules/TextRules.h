#pragma once
// Text rules of the shell that need no window system: numbers in the settings file and in
// the level box, the paths derived from the executable's, and the error box's text.
// Texts are bytes in the ANSI code page (932 for Kuvella's users); the error box's text is
// also taken in UTF-16, as the wide calls show it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuvella {

// A whole number as the settings file and the level box accept it: leading spaces, then an
// optional sign and decimal digits, or hex digits after "$", "x", "X", "0x" or "0X" (no sign);
// nothing after the digits; decimal within the signed 32-bit range, hex within 32 bits
// (taken as signed). nullopt for anything else.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The settings file's integer read: the default for missing or unreadable text.
std::int32_t ReadIniInteger(std::string_view text, std::int32_t defaultValue);
// The settings file's boolean read: any number but 0 is true; unreadable gives the default.
bool ReadIniBoolean(std::string_view text, bool defaultValue);
// Decimal digits, "-" in front of a negative value.
std::string FormatInteger(std::int32_t value);
inline const char* FormatBoolean(bool value) { return value ? "1" : "0"; }

// True when byte i of text is the trail byte of a code page 932 double-byte character.
bool IsTrailByte932(std::string_view text, std::size_t i);

// Whether a byte starts a double-byte character in the code page a path is in: the walk
// below never takes the second byte of such a character for a separator.
using LeadByteTest = bool (*)(unsigned char);
bool IsLeadByte932(unsigned char c);

// The executable's directory: its path up to and including the last "\" or ":".
std::string ExeDirectory(std::string_view modulePath, LeadByteTest isLeadByte = IsLeadByte932);
// The settings file: the path with its last extension replaced by ".ini".
std::string IniPathFor(std::string_view modulePath, LeadByteTest isLeadByte = IsLeadByte932);

// Whether Kuvella speaks Japanese: the settings file's Language value "ja" or "en" decides;
// any other value, or none, leaves it to the user's UI language (a Windows LANGID): Japanese
// when its primary language is Japanese, English otherwise.
bool SpeaksJapanese(std::string_view languageSetting, std::uint16_t uiLanguage);

// The standard error box's message: "." is added when the last character's code is greater
// than that of ".".
std::string ErrorBoxText(std::string_view message);
std::wstring ErrorBoxText(std::wstring_view message);

}  // namespace kuvella
