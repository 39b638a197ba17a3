// The pause key's text on any bytes: no crash, and whatever names a chord is written in a
// spelling that reads back as the same chord and is written the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "KeyText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto chord = kuvella::ParseKeyText(text);
  const std::string written = kuvella::NormalKeyText(text);
  if (!chord) {
    if (!written.empty()) std::abort();
    return 0;
  }
  if (written.empty() || written.size() > 26) std::abort();  // "Ctrl+Alt+Shift+Win+PageDown"
  if (kuvella::ParseKeyText(written) != chord) std::abort();
  if (kuvella::NormalKeyText(written) != written) std::abort();
  return 0;
}
