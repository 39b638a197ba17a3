#pragma once
// The settings window's second page, bound to the settings record (MoreSettings.h). A row of
// the page is three things: its place and text in res/Layout.h (kControls, page More), its
// binding here (the member of TMoreSettings it shows), and its part in Fill, which runs at
// FormShow, and Apply, which runs at Update and OK. A check box or a number box with its
// up-down needs only the first two.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "Layout.h"
#include "MoreSettings.h"

namespace kuvella {

// A check box of the page and the switch it shows.
struct TSwitchBinding {
  int id;
  bool TMoreSettings::*flag;
};
inline constexpr TSwitchBinding kPage2Switches[] = {
    {layout::idChkSnapResize, &TMoreSettings::SnapResize},
    {layout::idChkSnapCovered, &TMoreSettings::SnapCovered},
    {layout::idChkResizeTogether, &TMoreSettings::ResizeTogether},
};

// A number box of the page, its up-down, and the pixels it shows (0 to 100; what is typed
// beyond that, or is no number, applies as 0, as the settings file reads it).
struct TPixelsBinding {
  int edit, upDown;
  std::int32_t TMoreSettings::*number;
};
inline constexpr TPixelsBinding kPage2Pixels[] = {
    {layout::idEdtWindowGap, layout::idUpdWindowGap, &TMoreSettings::WindowGap},
    {layout::idEdtScreenGap, layout::idUpdScreenGap, &TMoreSettings::ScreenGap},
};

class TSettingsPage2 {
 public:
  // `changed` runs whenever a control comes to show something else, by the user's hand or by
  // Fill, as a change event would: the window enables its Update button. The controls must
  // exist: the up-downs get their boxes and range here.
  TSettingsPage2(HWND window, std::function<void()> changed);

  // The controls show the settings.
  void Fill(const TMoreSettings& s);
  // The settings take what the controls show.
  void Apply(TMoreSettings& s) const;
  // A control's notification (WM_COMMAND's id and code); false for a control not on this page.
  bool Command(int id, int code);

 private:
  HWND Control(int id) const { return GetDlgItem(window_, id); }

  HWND window_;
  std::function<void()> changed_;
};

}  // namespace kuvella
