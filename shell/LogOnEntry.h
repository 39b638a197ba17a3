#pragma once
// Start at log-on: one value under the user's Run key that Windows runs when the user logs
// on, holding the quoted full path of this kuvella.exe. Kuvella's only setting outside
// kuvella.ini; read when the settings window is filled, written only when its box changes.
#include <string>

namespace kuvella {

inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValue[] = L"Kuvella";

class TLogOnEntry {
 public:
  // The value `valueName` under HKEY_CURRENT_USER\`subKey`, for the program at `programPath`.
  explicit TLogOnEntry(std::wstring programPath, std::wstring subKey = kRunKey,
                       std::wstring valueName = kRunValue);

  struct State {
    bool here = false;   // the value names this very program (compared without case)
    std::wstring other;  // the program it names otherwise; "" when there is no value
  };
  State Read() const;

  // On: the value names this program. Off: there is no value. A registry that cannot be
  // written raises ERegistryException, naming the key.
  void Set(bool on) const;

  const std::wstring& Program() const { return program_; }

 private:
  [[noreturn]] void Fail() const;
  std::wstring program_;
  std::wstring subKey_;
  std::wstring valueName_;
};

}  // namespace kuvella
