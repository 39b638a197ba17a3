#pragma once
// The settings window's second page, bound to the settings record (MoreSettings.h). A row of
// the page is three things: its place and text in res/Layout.h (kControls, page More), its
// binding here (the member of TMoreSettings it shows), and its part in Fill, which runs at
// FormShow, and Apply, which runs at Update and OK. A check box needs only the first two.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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
};

class TSettingsPage2 {
 public:
  // `changed` runs whenever a control comes to show something else, by the user's hand or by
  // Fill, as a change event would: the window enables its Update button. `programs` gives
  // the file names of the programs whose windows are visible, for the drop-down.
  TSettingsPage2(HWND window, std::function<void()> changed,
                 std::function<std::vector<std::string>()> programs)
      : window_(window), changed_(std::move(changed)), programs_(std::move(programs)) {}

  // The controls show the settings.
  void Fill(const TMoreSettings& s);
  // The settings take what the controls show.
  void Apply(TMoreSettings& s) const;
  // A control's notification (WM_COMMAND's id and code); false for a control not on this page.
  bool Command(int id, int code);
  // A program was left alone from elsewhere (the tray menu): the list shows it too.
  void Added(const std::string& name);

  // Handlers.
  void btnAddClick();
  void btnRemoveClick();
  void cmbProgramDropDown();

 private:
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  std::vector<std::string> ListedPrograms() const;

  HWND window_;
  std::function<void()> changed_;
  std::function<std::vector<std::string>()> programs_;
};

}  // namespace kuvella
