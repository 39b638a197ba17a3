/*
 * Builds the log-on Run value by quoting the program path, and reads the program back out of such
 * a value.
 */
#include "LogOnCommand.h"

namespace kuvella {

namespace {

std::wstring_view Trimmed(std::wstring_view s) {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::wstring LogOnCommand(std::wstring_view programPath) {
  return L"\"" + std::wstring(programPath) + L"\"";
}

std::wstring ProgramOfCommand(std::wstring_view command) {
  command = Trimmed(command);
  // Unquoted, the whole trimmed value is the program, arguments and all.
  if (command.empty() || command.front() != L'"') return std::wstring(command);
  const std::size_t close = command.find(L'"', 1);
  if (close == std::wstring_view::npos) return L"";
  return std::wstring(Trimmed(command.substr(1, close - 1)));
}

}  // namespace kuvella
