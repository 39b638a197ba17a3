#include "SettingsPage2.h"

#include <commctrl.h>

#include <optional>

#include "KeyText.h"
#include "Texts.h"
#include "WideText.h"
#include "WinUtil.h"

namespace kuvella {

using namespace layout;

void TSettingsPage2::SetChecked(int id, bool value) {
  // A check box set to the other state raises its click, as a click would.
  if (IsChecked(Control(id)) == value) return;
  SetCheck(Control(id), value);
  changed_();
}

void TSettingsPage2::Fill(const TMoreSettings& s) {
  for (const TSwitchBinding& b : kPage2Switches) SetChecked(b.id, s.*b.flag);
  FillPauseKey(s.PauseKey);
}

void TSettingsPage2::Apply(TMoreSettings& s) const {
  for (const TSwitchBinding& b : kPage2Switches) s.*b.flag = IsChecked(Control(b.id));
  const auto shown =
      static_cast<std::uint16_t>(SendMessageA(Control(idHkPauseKey), HKM_GETHOTKEY, 0, 0));
  // A key the words cannot name (a number pad key, say) is no key.
  if (shown != filledKey_) s.PauseKey = shown ? KeyText(ChordOfHotKeyControl(shown)) : "";
}

bool TSettingsPage2::Command(int id, int code) {
  for (const TSwitchBinding& b : kPage2Switches) {
    if (b.id != id) continue;
    if (code == BN_CLICKED) changed_();
    return true;
  }
  if (id == idHkPauseKey) {
    if (code == EN_CHANGE) changed_();
    return true;
  }
  if (id == idChkLogOn) {
    if (code == BN_CLICKED) changed_();
    return true;
  }
  return false;
}

void TSettingsPage2::FillPauseKey(const std::string& keyText) {
  const std::optional<TKeyChord> chord = ParseKeyText(keyText);
  const std::uint16_t value = chord ? HotKeyControlValue(*chord) : 0;
  HWND control = Control(idHkPauseKey);
  if (static_cast<std::uint16_t>(SendMessageA(control, HKM_GETHOTKEY, 0, 0)) != value) {
    SendMessageA(control, HKM_SETHOTKEY, value, 0);
    changed_();
  }
  filledKey_ = value;
}

void TSettingsPage2::ShowPauseKeyNote(const std::wstring& note) {
  SetWindowTextW(Control(idLabel6), note.c_str());
}

void TSettingsPage2::FillLogOn(const TLogOnEntry& entry) {
  const TLogOnEntry::State state = entry.Read();
  SetChecked(idChkLogOn, state.here);
  filledLogOn_ = state.here;
  const texts::Table& t = texts::Current();
  const std::wstring note =
      state.other.empty() ? L"" : WideFrom932(t.logOnHead) + state.other + WideFrom932(t.logOnTail);
  SetWindowTextW(Control(idLabel7), note.c_str());
}

void TSettingsPage2::ApplyLogOn(const TLogOnEntry& entry) {
  const bool wanted = IsChecked(Control(idChkLogOn));
  if (wanted == filledLogOn_) return;
  try {
    entry.Set(wanted);
  } catch (...) {
    SetCheck(Control(idChkLogOn), filledLogOn_);
    throw;
  }
  FillLogOn(entry);
}

}  // namespace kuvella
