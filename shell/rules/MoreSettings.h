#pragma once
// The settings that came after the first four, as one record with one table of keys in the
// settings file's [Setting] section. A new setting is a row here, read at start and written
// at close by the same loop; the engine reads what it needs through TSnapSettings, and the
// settings window's second page binds to the record.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextRules.h"

namespace kuvella {

struct TMoreSettings {
  bool SnapResize = true;      // resized edges snap; off, a resting place is judged as a move
  bool SnapCovered = false;    // off: covered stretches and unseen windows offer no lines
  bool ResizeTogether = true;  // a resize carries the touching neighbours' edges along
  std::int32_t WindowGap = 0;  // pixels at 100 % left free between snapped windows
  std::int32_t ScreenGap = 0;  // pixels at 100 % left free at screen and display edges
  std::string PauseKey;        // the pause key in words ("Ctrl+Alt+K"); empty: none
  std::vector<std::string> LeaveAlone;  // programs never moved ([LeaveAlone], not a key)
};

// How a key's text is read.
enum class KeyKind : std::uint8_t {
  Switch,  // 0 off, any other whole number on, text that is not a number the default
  Pixels,  // 0 to 100; anything else, out of range or not a number, is 0
  Text,    // taken as written
  Key,     // a key in words (KeyText.h) in its own spelling; text that names none is ""
};

struct TMoreKey {
  const char* name;
  KeyKind kind;
  bool TMoreSettings::*flag;          // Switch
  std::int32_t TMoreSettings::*number;  // Pixels
  std::string TMoreSettings::*text;     // Text, Key
};

inline constexpr std::int32_t kGapMin = 0, kGapMax = 100;

inline constexpr TMoreKey kMoreKeys[] = {
    {"SnapResize", KeyKind::Switch, &TMoreSettings::SnapResize, nullptr, nullptr},
    {"SnapCovered", KeyKind::Switch, &TMoreSettings::SnapCovered, nullptr, nullptr},
    {"ResizeTogether", KeyKind::Switch, &TMoreSettings::ResizeTogether, nullptr, nullptr},
    {"WindowGap", KeyKind::Pixels, nullptr, &TMoreSettings::WindowGap, nullptr},
    {"ScreenGap", KeyKind::Pixels, nullptr, &TMoreSettings::ScreenGap, nullptr},
    {"PauseKey", KeyKind::Key, nullptr, nullptr, &TMoreSettings::PauseKey},
};

// A Pixels key's rule, for the file and the settings window alike: 0 to 100 as written,
// anything else 0.
std::int32_t PixelsFrom(const std::string& text);

// A key's text in the file; "" when the key is missing.
using KeyReader = std::function<std::string(const char* key)>;

// The record from the file's texts; missing and unreadable keys give the defaults. The
// leave-alone list is a section of its own and is not read here.
TMoreSettings ReadMoreSettings(const KeyReader& read);

// Each key with the text that the close writes, in the table's order.
std::vector<std::pair<const char*, std::string>> MoreSettingsText(const TMoreSettings& s);

// The leave-alone list's file form: a section of its own, one program's file name per line
// (LeaveAlone.h has the rules a name follows). A file without the section is an empty list.
inline constexpr char kLeaveAloneSection[] = "LeaveAlone";
// The list from the section's lines (in the file's ANSI code page): blank lines, spaces
// around a name, lines with "=" or a path separator and names seen before without case are
// dropped; the order stays.
std::vector<std::string> ReadLeaveAloneSection(const std::vector<std::string>& lines,
                                               LeadByteTest isLeadByte = IsLeadByte932);
// The section's lines the close writes, by the same rule; none means no section at all.
std::vector<std::string> LeaveAloneSectionLines(const std::vector<std::string>& list,
                                                LeadByteTest isLeadByte = IsLeadByte932);

// The settings file's text with the section holding exactly `lines`, lines that are no
// key=value pairs, which the system's profile calls do not all write: the section's old
// lines are replaced where the section stood (its first place, when it is there twice), or
// the section is added at the end; with no lines it is taken out. Everything else stays
// byte for byte. The header is found without case, as the profile calls find it.
std::string WithSection(std::string_view fileText, std::string_view section,
                        const std::vector<std::string>& lines);

}  // namespace kuvella
