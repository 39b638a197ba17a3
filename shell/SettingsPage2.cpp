#include "SettingsPage2.h"

#include <commctrl.h>

#include <string>

#include "WinUtil.h"

namespace kuvella {

using namespace layout;

TSettingsPage2::TSettingsPage2(HWND window, std::function<void()> changed)
    : window_(window), changed_(std::move(changed)) {
  for (const TPixelsBinding& b : kPage2Pixels) {
    HWND upDown = Control(b.upDown);
    SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Control(b.edit)), 0);
    SendMessageA(upDown, UDM_SETRANGE32, kGapMin, kGapMax);
  }
}

void TSettingsPage2::Fill(const TMoreSettings& s) {
  // A check box set to the other state raises its click, as a click would.
  for (const TSwitchBinding& b : kPage2Switches) {
    if (IsChecked(Control(b.id)) == s.*b.flag) continue;
    SetCheck(Control(b.id), s.*b.flag);
    changed_();
  }
  // A box given another text raises its change.
  for (const TPixelsBinding& b : kPage2Pixels) {
    SendMessageA(Control(b.upDown), UDM_SETPOS32, 0, s.*b.number);
    SetWindowTextIfChanged(Control(b.edit), std::to_string(s.*b.number));
  }
}

void TSettingsPage2::Apply(TMoreSettings& s) const {
  for (const TSwitchBinding& b : kPage2Switches) s.*b.flag = IsChecked(Control(b.id));
  for (const TPixelsBinding& b : kPage2Pixels) {
    s.*b.number = PixelsFrom(WindowTextOf(Control(b.edit)));
  }
}

bool TSettingsPage2::Command(int id, int code) {
  for (const TSwitchBinding& b : kPage2Switches) {
    if (b.id != id) continue;
    if (code == BN_CLICKED) changed_();
    return true;
  }
  for (const TPixelsBinding& b : kPage2Pixels) {
    if (b.edit != id) continue;
    if (code == EN_CHANGE) changed_();
    return true;
  }
  return false;
}

}  // namespace kuvella
