#pragma once
// The settings window's second page, bound to the settings record (MoreSettings.h). A row of
// the page is three things: its place and text in res/Layout.h (kControls, page More), its
// binding here (the member of TMoreSettings it shows), and its part in Fill, which runs at
// FormShow, and Apply, which runs at Update and OK. A check box or a number box with its
// up-down needs only the first two. The start at log-on is no setting of the file: its box is
// filled from and applied to the registry's value, through the log-on entry.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Layout.h"
#include "LogOnEntry.h"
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
  // Fill, as a change event would: the window enables its Update button. `programs` gives
  // the file names of the programs whose windows are visible, for the drop-down. The controls
  // must exist: the up-downs get their boxes and range here.
  TSettingsPage2(HWND window, std::function<void()> changed,
                 std::function<std::vector<std::string>()> programs);

  // The controls show the settings.
  void Fill(const TMoreSettings& s);
  // The settings take what the controls show. The pause key is taken only when its control
  // shows another key than it was filled with: the control has no place for Win, so a key
  // with Win from the file stays as it is until another is chosen.
  void Apply(TMoreSettings& s) const;
  // A control's notification (WM_COMMAND's id and code); false for a control not on this page.
  bool Command(int id, int code);
  // A program was left alone from elsewhere (the tray menu): the list shows it too.
  void Added(const std::string& name);

  // Handlers.
  void btnAddClick();
  void btnRemoveClick();
  void cmbProgramDropDown();

  // The pause key's control shows `keyText` (none when it names no key).
  void FillPauseKey(const std::string& keyText);
  // The line under the pause key: why it does not work, or nothing.
  void ShowPauseKeyNote(const std::wstring& note);

  // The log-on box is ticked when the value names this program; the line under it names the
  // program it names otherwise.
  void FillLogOn(const TLogOnEntry& entry);
  // The registry takes the box, when it changed since it was filled. A registry that cannot
  // be written raises, and the box shows again what it showed before.
  void ApplyLogOn(const TLogOnEntry& entry);

 private:
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  std::vector<std::string> ListedPrograms() const;
  void SetChecked(int id, bool value);

  HWND window_;
  std::function<void()> changed_;
  std::function<std::vector<std::string>()> programs_;
  std::uint16_t filledKey_ = 0;  // the pause key's control as Fill set it
  bool filledLogOn_ = false;     // the log-on box as Fill set it
};

}  // namespace kuvella
