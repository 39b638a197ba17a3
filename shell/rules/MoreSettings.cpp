#include "MoreSettings.h"

#include "KeyText.h"
#include "TextRules.h"

namespace kuvella {

namespace {

std::int32_t PixelsFrom(const std::string& text) {
  const std::int32_t v = ReadIniInteger(text, 0);
  return v < kGapMin || v > kGapMax ? 0 : v;
}

}  // namespace

TMoreSettings ReadMoreSettings(const KeyReader& read) {
  TMoreSettings s;
  for (const TMoreKey& k : kMoreKeys) {
    const std::string text = read(k.name);
    switch (k.kind) {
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
      case KeyKind::Pixels: out.emplace_back(k.name, FormatInteger(PixelsFrom(FormatInteger(s.*k.number)))); break;
      case KeyKind::Text: out.emplace_back(k.name, s.*k.text); break;
      case KeyKind::Key: out.emplace_back(k.name, NormalKeyText(s.*k.text)); break;
    }
  }
  return out;
}

}  // namespace kuvella
