#include "LogOnEntry.h"

#include <windows.h>

#include <utility>

#include "Errors.h"
#include "Handles.h"
#include "LogOnCommand.h"
#include "Texts.h"
#include "WideText.h"

namespace kuvella {

namespace {
// A command longer than this starts nothing Kuvella could name: it is read as none.
constexpr DWORD kCommandChars = 2048;
}  // namespace

TLogOnEntry::TLogOnEntry(std::wstring programPath, std::wstring subKey, std::wstring valueName)
    : program_(std::move(programPath)), subKey_(std::move(subKey)), valueName_(std::move(valueName)) {}

TLogOnEntry::State TLogOnEntry::Read() const {
  State state;
  wchar_t command[kCommandChars] = {};
  DWORD bytes = sizeof command - sizeof(wchar_t);  // room for the end a value need not have
  // REG_EXPAND_SZ is expanded, as Windows does when it runs the value.
  if (RegGetValueW(HKEY_CURRENT_USER, subKey_.c_str(), valueName_.c_str(), RRF_RT_REG_SZ,
                   nullptr, command, &bytes) != ERROR_SUCCESS) {
    return state;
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
    const std::wstring command = LogOnCommand(program_);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &opened, nullptr) != ERROR_SUCCESS) {
      Fail();
    }
    const UniqueKey key(opened);
    if (RegSetValueExW(key.get(), valueName_.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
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
