/*
 * Reads and writes the extra settings by walking the kMoreKeys table, where each row's kind picks
 * which member pointer of the record it uses. It also rewrites a whole section's text for the
 * leave-alone list. ReadMoreSettings and MoreSettingsText go through the table in the same order.
 * The list's read and its write both run through LeaveAloneFrom, so a hand-edited file and the
 * kept list follow one rule.
 */
#include "MoreSettings.h"

#include <optional>

#include "KeyText.h"
#include "LeaveAlone.h"
#include "TextRules.h"

namespace kuvella {

std::int32_t PixelsFrom(const std::string& text) {
  // Unreadable text reads as 0, which is inside the range. Anything out of range also gives 0:
  // "150" and "-5" both give 0.
  const std::int32_t v = ReadIniInteger(text, 0);
  return v < kGapMin || v > kGapMax ? 0 : v;
}

TMoreSettings ReadMoreSettings(const KeyReader& read) {
  TMoreSettings s;
  for (const TMoreKey& k : kMoreKeys) {
    const std::string text = read(k.name);
    switch (k.kind) {
      // A Switch falls back on the record's own default, so an unreadable SnapResize stays true.
      case KeyKind::Switch: s.*k.flag = ReadIniBoolean(text, s.*k.flag); break;
      case KeyKind::Pixels: s.*k.number = PixelsFrom(text); break;
      case KeyKind::Text: s.*k.text = text; break;
      case KeyKind::Key: s.*k.text = NormalKeyText(text); break;
    }
  }
  return s;
}

std::vector<std::pair<const char*, std::string>> MoreSettingsText(const TMoreSettings& s) {
  std::vector<std::pair<const char*, std::string>> out;
  for (const TMoreKey& k : kMoreKeys) {
    switch (k.kind) {
      case KeyKind::Switch: out.emplace_back(k.name, FormatBoolean(s.*k.flag)); break;
      // The value goes through PixelsFrom again, so a record holding 150 is written as 0, just as
      // it would be read.
      case KeyKind::Pixels: out.emplace_back(k.name, FormatInteger(PixelsFrom(FormatInteger(s.*k.number)))); break;
      case KeyKind::Text: out.emplace_back(k.name, s.*k.text); break;
      case KeyKind::Key: out.emplace_back(k.name, NormalKeyText(s.*k.text)); break;
    }
  }
  return out;
}

std::vector<std::string> ReadLeaveAloneSection(const std::vector<std::string>& lines,
                                               LeadByteTest isLeadByte) {
  return LeaveAloneFrom(lines, isLeadByte);
}

std::vector<std::string> LeaveAloneSectionLines(const std::vector<std::string>& list,
                                                LeadByteTest isLeadByte) {
  return LeaveAloneFrom(list, isLeadByte);
}

namespace {

// The section a line heads ("[Name]" with spaces around allowed), or nullopt for other lines.
std::optional<std::string_view> HeaderOf(std::string_view line) {
  std::size_t k = 0;
  while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
  if (k == line.size() || line[k] != '[') return std::nullopt;
  const std::size_t close = line.find(']', k + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(k + 1, close - k - 1);
}

bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

}  // namespace

std::string WithSection(std::string_view fileText, std::string_view section,
                        const std::vector<std::string>& lines) {
  std::string block;
  if (!lines.empty()) {
    block = "[" + std::string(section) + "]\r\n";
    for (const std::string& line : lines) block += line + "\r\n";
  }
  std::string out;
  bool inSection = false, placed = false;
  std::size_t at = 0;
  while (at < fileText.size()) {
    std::size_t end = fileText.find('\n', at);
    // Each line keeps its own line end, so lines outside the section are copied byte for byte.
    end = end == std::string_view::npos ? fileText.size() : end + 1;
    const std::string_view line = fileText.substr(at, end - at);
    at = end;
    // Any header switches inSection, so a section's lines end at the next header, whatever that
    // header is.
    if (const std::optional<std::string_view> header = HeaderOf(line)) {
      inSection = SameWithoutCase(*header, section);
      // Only the first matching header is replaced by the block, and a second one's lines are
      // dropped too. An empty block drops the section altogether.
      if (inSection && !placed) {
        out += block;
        placed = true;
      }
    }
    if (!inSection) out += line;
  }
  if (!placed && !block.empty()) {
    // A last line with no line end gets one, so the new header starts a line of its own.
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    out += block;
  }
  return out;
}

}  // namespace kuvella
