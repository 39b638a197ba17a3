#pragma once
// Texts on their way to the system's wide ("W") calls. Kuvella's own texts are code page 932
// bytes (res/) and are converted from 932, which every Windows has, whatever the system's
// code page; data from the system (paths, the settings file, the level box) is in the ANSI
// code page and is converted from that.
#include <string>
#include <string_view>

namespace kuvella {

// One of Kuvella's own texts: code page 932 bytes.
std::wstring WideFrom932(std::string_view cp932);
// Data from the system: bytes in the ANSI code page.
std::wstring WideFromAnsi(std::string_view ansi);
// Back into the ANSI code page; a character it cannot hold becomes its default character.
std::string AnsiFromWide(std::wstring_view wide);
// True when the byte starts a double-byte character in the ANSI code page.
bool IsAnsiLeadByte(unsigned char c);

}  // namespace kuvella
