#pragma once
// The command Windows runs at log-on for Kuvella, as its Run value holds it: the program's
// full path in quotes, so that a folder name with spaces is one path.
#include <string>
#include <string_view>

namespace kuvella {

std::wstring LogOnCommand(std::wstring_view programPath);

// The program a Run value starts: the text between a leading pair of quotes (whatever
// follows them), or else the whole value; spaces around it do not count. "" for a value
// that names none (empty, or an opening quote that is never closed).
std::wstring ProgramOfCommand(std::wstring_view command);

}  // namespace kuvella
