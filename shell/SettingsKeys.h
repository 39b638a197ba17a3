#pragma once
// The settings window's keyboard and focus. The window is no dialog, so the system gives it
// none of this: Tab through the tab stops in the layout's order, accelerators (with Alt, or
// alone where the focus takes no typing), Enter on a button, Escape in a control doing
// nothing, AutoSelect of a box entered by keyboard, and the control that gets the focus back
// when the window is activated.
#include <windows.h>

#include <functional>

#include "Layout.h"

namespace kuvella {

// Posted to the window once the focus has left the level box for another of its controls.
constexpr UINT kLevelBoxLeftMessage = WM_APP + 1;

class TSettingsKeys {
 public:
  // `click` runs the handler of a control's click: a button pressed or a check box ticked
  // by its key. It must not throw.
  TSettingsKeys(HWND window, std::function<void(int id)> click);
  ~TSettingsKeys();
  TSettingsKeys(const TSettingsKeys&) = delete;
  TSettingsKeys& operator=(const TSettingsKeys&) = delete;

  // Starts watching the focus of the controls that take it.
  void WatchControls();
  // The keys the window handles ahead of dispatch; true when the message was used.
  bool PreTranslate(const MSG& msg);
  void RestoreFocus();

 private:
  static LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                      DWORD_PTR self);
  const layout::ControlRow* FocusedControl() const;
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  void MoveFocus(bool backwards);
  bool Accelerator(char letter);
  void Clicked(int id);

  HWND window_;
  std::function<void(int)> click_;
  HWND lastFocus_ = nullptr;
};

}  // namespace kuvella
