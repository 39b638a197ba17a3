#include "LogOnEntry.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "Errors.h"
#include "Handles.h"
#include "LogOnCommand.h"
#include "Texts.h"
#include "WideText.h"

namespace kuvella {

TLogOnEntry::TLogOnEntry(std::wstring programPath, std::wstring subKey, std::wstring valueName)
    : program_(std::move(programPath)), subKey_(std::move(subKey)), valueName_(std::move(valueName)) {}

TLogOnEntry::State TLogOnEntry::Read() const {
  State state;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
    return state;
  }
  const UniqueKey key(opened);
  DWORD type = 0, bytes = 0;
  if (RegQueryValueExW(key.get(), valueName_.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return state;
  }
  std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key.get(), valueName_.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS) {
    return state;
  }
  buffer.back() = L'\0';  // a value need not end in one
  std::wstring command(buffer.data());
  if (type == REG_EXPAND_SZ) {
    const DWORD n = ExpandEnvironmentStringsW(command.c_str(), nullptr, 0);
    std::vector<wchar_t> expanded(n + 1, L'\0');
    if (n && ExpandEnvironmentStringsW(command.c_str(), expanded.data(), n + 1)) command = expanded.data();
  }
  const std::wstring program = ProgramOfCommand(command);
  state.here = !program.empty() &&
               CompareStringOrdinal(program.c_str(), static_cast<int>(program.size()), program_.c_str(),
                                    static_cast<int>(program_.size()), TRUE) == CSTR_EQUAL;
  // A value that names no program still starts something at log-on: it is shown as it is.
  if (!state.here) state.other = program.empty() ? command : program;
  return state;
}

void TLogOnEntry::Set(bool on) const {
  HKEY opened = nullptr;
  if (on) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &opened, nullptr) != ERROR_SUCCESS) {
      Fail();
    }
    const UniqueKey key(opened);
    const std::wstring command = LogOnCommand(program_);
    const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(key.get(), valueName_.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(command.c_str()), bytes) != ERROR_SUCCESS) {
      Fail();
    }
    return;
  }
  const LSTATUS open = RegOpenKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, KEY_SET_VALUE, &opened);
  if (open == ERROR_FILE_NOT_FOUND) return;  // no key, no value
  if (open != ERROR_SUCCESS) Fail();
  const UniqueKey key(opened);
  const LSTATUS removed = RegDeleteValueW(key.get(), valueName_.c_str());
  if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND) Fail();
}

void TLogOnEntry::Fail() const {
  const std::wstring key = L"HKEY_CURRENT_USER\\" + subKey_;
  const char* tail = texts::Current().errWriteTail;
  throw ERegistryException(AnsiFromWide(key) + tail, key + WideFrom932(tail));
}

}  // namespace kuvella
