#include "SettingsControls.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <string>

#include "Layout.h"
#include "LevelRules.h"
#include "SystemDll.h"
#include "Texts.h"
#include "WideText.h"

namespace kuvella {

using namespace layout;

void TSettingsControls::Create(HWND window, HINSTANCE instance) {
  window_ = window;
  const texts::Language language = texts::Current().language;
  for (const ControlRow& row : kControls) {
    const ControlRow c = RowFor(row, language);
    const char* cls = "STATIC";
    // Only the first page shows at first.
    DWORD style = WS_CHILD | (c.page == Page::More ? 0 : WS_VISIBLE);
    DWORD ex = 0;
    const char* text = TextOf(c, texts::Current());
    switch (c.kind) {
      case Kind::Label:
        // A label with an access key underlines it, and its key reaches the control after it.
        style |= SS_LEFT | (std::strchr(text, '&') ? 0 : SS_NOPREFIX);
        break;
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
      case Kind::Tabs:
        // Never the focus: the tabs are no stop of the Tab key, and a click leaves the focus
        // where it is. Beneath the controls it frames, and not painting over them.
        cls = "SysTabControl32";
        style |= WS_CLIPSIBLINGS | TCS_FOCUSNEVER;
        break;
      case Kind::ListBox:
        cls = "LISTBOX";
        style |= WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
        ex = WS_EX_CLIENTEDGE;
        break;
      case Kind::ComboBox:
        cls = "COMBOBOX";
        style |= WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
        break;
      case Kind::Note: style |= SS_LEFT | SS_NOPREFIX; break;
      case Kind::PathNote: style |= SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS; break;
      case Kind::HotKey: cls = HOTKEY_CLASSA; break;
    }
    if (c.tabStop) style |= WS_TABSTOP;
    // Controls that show Kuvella's texts are Unicode windows, so the texts read right on
    // every code page. The boxes that hold data in the ANSI code page (the level, the sound
    // file's path, program names) stay ANSI windows: GetWindowTextA gives back the bytes put in.
    const bool ansi = c.kind == Kind::Edit || c.kind == Kind::UpDown || c.kind == Kind::ListBox ||
                      c.kind == Kind::ComboBox;
    const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id));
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
  // A key pressed alone in the pause key's control comes with Ctrl+Alt: most keys need a
  // modifier to be the pause key.
  SendMessageA(GetDlgItem(window, idHkPauseKey), HKM_SETRULES, HKCOMB_NONE,
               MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));

  HWND tabs = GetDlgItem(window, idTabSettings);
  for (std::size_t i = 0; i < std::size(kPageTitles); ++i) {
    std::wstring title = WideFrom932(texts::Current().*kPageTitles[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Every access key underlined from the start, the labels' too, as the buttons show theirs.
  SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
  // The pages' controls paint on the button face, as the window does: so do the tabs, where a
  // theme would paint them lighter (Wine's does, for the classic controls too).
  using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  const UniqueModule uxtheme = LoadSystemDll("uxtheme.dll");
  if (const auto setTheme = ProcOf<SetWindowThemeFn>(uxtheme.get(), "SetWindowTheme")) {
    setTheme(tabs, L" ", L" ");  // no theme by that name: the classic look
  }
}

void TSettingsControls::ShowPage(Page page) {
  page_ = page;
  for (const ControlRow& c : kControls) {
    if (c.page == Page::Window || c.kind == Kind::Image) continue;  // the image is never shown
    ShowWindow(GetDlgItem(window_, c.id), c.page == page ? SW_SHOWNA : SW_HIDE);
  }
  HWND tabs = GetDlgItem(window_, idTabSettings);
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    if (kPages[i] == page && SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != static_cast<LRESULT>(i)) {
      SendMessageW(tabs, TCM_SETCURSEL, i, 0);
    }
  }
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
