#include "SettingsControls.h"

#include <commctrl.h>

#include <iterator>
#include <string>

#include "Layout.h"
#include "LevelRules.h"
#include "Texts.h"
#include "WideText.h"

namespace kuvella {

using namespace layout;

void TSettingsControls::Create(HWND window, HINSTANCE instance) {
  window_ = window;
  for (const ControlRow& c : kControls) {
    const char* cls = "STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex = 0;
    switch (c.kind) {
      case Kind::Label: style |= SS_LEFT | SS_NOPREFIX; break;
      case Kind::Image: style = WS_CHILD | WS_DISABLED | SS_ICON; break;  // never shown
      case Kind::Edit: cls = "EDIT"; style |= ES_LEFT | ES_AUTOHSCROLL; ex = WS_EX_CLIENTEDGE; break;
      case Kind::UpDown:
        // Placed by the layout beside the box, not aligned into it: that would narrow the box.
        cls = UPDOWN_CLASSA;
        style |= UDS_SETBUDDYINT | UDS_ARROWKEYS;
        break;
      case Kind::Button: cls = "BUTTON"; style |= BS_PUSHBUTTON; break;
      case Kind::CheckBox: cls = "BUTTON"; style |= BS_AUTOCHECKBOX; break;
      case Kind::Memo:
        cls = "EDIT";
        style |= ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
        ex = WS_EX_CLIENTEDGE;
        break;
    }
    if (c.tabStop) style |= WS_TABSTOP;
    // Controls that show Kuvella's texts are Unicode windows, so the texts read right on
    // every code page. The two edit boxes hold data in the ANSI code page (the level, the
    // sound file's path) and stay ANSI windows: GetWindowTextA gives back the bytes put in.
    const bool ansi = c.kind == Kind::Edit || c.kind == Kind::UpDown;
    const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id));
    const char* text = TextOf(c, texts::Current());
    if (ansi) {
      CreateWindowExA(ex, cls, text, style, c.left, c.top, c.width, c.height, window, id,
                      instance, nullptr);
    } else {
      CreateWindowExW(ex, WideFromAnsi(cls).c_str(), WideFrom932(text).c_str(), style, c.left,
                      c.top, c.width, c.height, window, id, instance, nullptr);
    }
  }
  HWND upd = GetDlgItem(window, idUpdMagneticLevel);
  SendMessageA(upd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(window, idEdtLeft)), 0);
  SendMessageA(upd, UDM_SETRANGE32, kLevelMin, kLevelMax);
  UDACCEL accel{0, kLevelStep};  // a single entry: the step stays 2 while a button is held
  SendMessageA(upd, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  SendMessageA(upd, UDM_SETPOS32, 0, kLevelAtLoad);
  SendMessageA(GetDlgItem(window, idChkEnable), BM_SETCHECK, BST_CHECKED, 0);
}

void TSettingsControls::Layout(int dpi) {
  dpi_ = dpi;
  const texts::Table& own = texts::Current();
  UniqueFont font(CreateFontW(Scale(kFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              static_cast<DWORD>(own.fontCharset), OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              WideFrom932(own.fontName).c_str()));
  for (const ControlRow& row : kControls) {
    const ControlRow c = RowFor(row, own.language);
    HWND h = GetDlgItem(window_, c.id);
    SetWindowPos(h, nullptr, Scale(c.left), Scale(c.top), Scale(c.width), Scale(c.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  }
  font_ = std::move(font);  // every control has the new font now: the old one can go
  if (dpi_ != 96) {
    RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectEx(&r, kWindowStyle, FALSE, kWindowExStyle);
    SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace kuvella
