#pragma once
// The settings window's keyboard and focus. The window is no dialog, so the system gives it
// none of this: Tab through the shown page's tab stops and the three buttons in the layout's
// order, Ctrl+Tab and Ctrl+Shift+Tab through the pages, accelerators of the shown controls
// (with Alt, or alone where the focus takes no typing), Enter on a button, Escape in a
// control doing nothing, AutoSelect of a box entered by keyboard, and the control that gets
// the focus back when the window is activated or its page is shown.
#include <windows.h>

#include <functional>

#include "Layout.h"

namespace kuvella {

// Posted to the window once the focus has left the level box for another of its controls.
constexpr UINT kLevelBoxLeftMessage = WM_APP + 1;

class TSettingsKeys {
 public:
  // `click` runs the handler of a control's click: a button pressed or a check box ticked
  // by its key. `showPage` shows a page, as a click on its tab does. Neither may throw.
  TSettingsKeys(HWND window, std::function<void(int id)> click,
                std::function<void(layout::Page)> showPage);
  ~TSettingsKeys();
  TSettingsKeys(const TSettingsKeys&) = delete;
  TSettingsKeys& operator=(const TSettingsKeys&) = delete;

  // Starts watching the focus of the controls that take it.
  void WatchControls();
  // The keys the window handles ahead of dispatch; true when the message was used.
  bool PreTranslate(const MSG& msg);
  void RestoreFocus();
  // After another page was shown: a focus that was on a control now hidden (`focusBefore`,
  // which hiding it passed to the window) goes to the control of the shown page that had it
  // last, or to its first tab stop.
  void PageShown(HWND focusBefore);

 private:
  static LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                      DWORD_PTR self);
  const layout::ControlRow* ControlOf(HWND h) const;
  const layout::ControlRow* FocusedControl() const { return ControlOf(GetFocus()); }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  // Where a control takes the focus: a combo box's edit box, any other control itself.
  HWND FocusWindowOf(const layout::ControlRow& c) const;
  bool CanFocus(HWND h) const;
  layout::Page ShownPage() const;
  HWND FirstTabStop(layout::Page page) const;
  void MoveFocus(bool backwards);
  void NextPage(bool backwards);
  bool Accelerator(char letter);
  void Clicked(int id);

  HWND window_;
  std::function<void(int)> click_;
  std::function<void(layout::Page)> showPage_;
  HWND lastFocus_ = nullptr;
  HWND pageFocus_[3] = {};  // by page: the control that had the focus last
};

}  // namespace kuvella
