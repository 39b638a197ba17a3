/*
 * Parses and formats the settings file's numbers, derives the executable's directory and settings
 * file path, and tidies error box text. ParseWholeNumber is the one reader: ReadIniInteger falls
 * back to a default when it fails, and ReadIniBoolean rests on ReadIniInteger. The path walks step
 * over a double-byte character's trail byte through CharLength, so such a byte is never taken for
 * a separator.
 */
#include "TextRules.h"

namespace kuvella {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool SpeaksJapanese(std::string_view languageSetting, std::uint16_t uiLanguage) {
  if (languageSetting == "ja") return true;
  if (languageSetting == "en") return false;
  // The low 10 bits of a LANGID are its primary language, and 0x11 is Japanese, so every Japanese
  // sublanguage matches.
  constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF, kJapanese = 0x11;
  return (uiLanguage & kPrimaryLanguageMask) == kJapanese;
}

bool IsLeadByte932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string_view s = text.substr(i);
  if (s.empty()) return std::nullopt;

  std::size_t prefix = 0;
  // A hex prefix takes no sign: "$FF", "xFF" and "0xFF" give 255, and "-$FF" fails.
  if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') prefix = 1;
  else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) prefix = 2;
  if (prefix != 0) {
    s.remove_prefix(prefix);
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<unsigned>(d);
      // The check runs per digit, so v never overflows. "$FFFFFFFF" is accepted and becomes -1.
      if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }

  bool negative = false;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // 2147483648 is let through here only so that "-2147483648" can be read. Without a minus sign
    // it is refused below.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::int32_t ReadIniInteger(std::string_view text, std::int32_t defaultValue) {
  return ParseWholeNumber(text).value_or(defaultValue);
}

bool ReadIniBoolean(std::string_view text, bool defaultValue) {
  // The default is passed as 1 or 0, so unreadable text gives it back, and "2" reads as true.
  return ReadIniInteger(text, defaultValue ? 1 : 0) != 0;
}

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

namespace {

// The bytes of the character that starts at text[k]: two after a lead byte.
std::size_t CharLength(std::string_view text, std::size_t k, LeadByteTest isLeadByte) {
  return isLeadByte(static_cast<unsigned char>(text[k])) ? 2 : 1;
}

// Index of the last byte of text that is one of seps and starts a character, or npos.
std::size_t LastDelimiter(std::string_view text, std::string_view seps, LeadByteTest isLeadByte) {
  std::size_t found = std::string_view::npos;
  for (std::size_t k = 0; k < text.size(); k += CharLength(text, k, isLeadByte)) {
    if (seps.find(text[k]) != std::string_view::npos) found = k;
  }
  return found;
}

}  // namespace

bool IsTrailByte932(std::string_view text, std::size_t i) {
  if (i >= text.size()) return false;
  std::size_t k = 0;
  while (k < i) k += CharLength(text, k, IsLeadByte932);
  return k != i;
}

std::string ExeDirectory(std::string_view modulePath, LeadByteTest isLeadByte) {
  // "C:\K\k.exe" gives "C:\K\". With no backslash or colon, the directory is empty.
  const std::size_t k = LastDelimiter(modulePath, "\\:", isLeadByte);
  if (k == std::string_view::npos) return {};
  return std::string(modulePath.substr(0, k + 1));
}

std::string IniPathFor(std::string_view modulePath, LeadByteTest isLeadByte) {
  const std::size_t k = LastDelimiter(modulePath, ".\\:", isLeadByte);
  std::string path(modulePath);
  // A dot counts only when it is the last of the three, so "C:\a.b\k" gives "C:\a.b\k.ini" rather
  // than a cut inside the folder name.
  if (k != std::string_view::npos && modulePath[k] == '.') path.resize(k);
  return path + ".ini";
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Every byte of a double-byte character is above "." in code page 932, so the last byte
  // decides for both kinds of character.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::wstring ErrorBoxText(std::wstring_view message) {
  std::wstring text(message);
  // Every character but ASCII lies above "." in Unicode, as every byte of one does in 932.
  if (!text.empty() && static_cast<std::uint32_t>(text.back()) > '.') text += L'.';
  return text;
}

}  // namespace kuvella
