#include "SettingsPage2.h"

#include "WinUtil.h"

namespace kuvella {

using namespace layout;

void TSettingsPage2::Fill(const TMoreSettings& s) {
  // A check box set to the other state raises its click, as a click would.
  for (const TSwitchBinding& b : kPage2Switches) {
    if (IsChecked(Control(b.id)) == s.*b.flag) continue;
    SetCheck(Control(b.id), s.*b.flag);
    changed_();
  }
}

void TSettingsPage2::Apply(TMoreSettings& s) const {
  for (const TSwitchBinding& b : kPage2Switches) s.*b.flag = IsChecked(Control(b.id));
}

bool TSettingsPage2::Command(int id, int code) {
  for (const TSwitchBinding& b : kPage2Switches) {
    if (b.id != id) continue;
    if (code == BN_CLICKED) changed_();
    return true;
  }
  return false;
}

}  // namespace kuvella
