#include "SettingsKeys.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>

#include "SystemDll.h"

namespace kuvella {

using namespace layout;

namespace {

// The subclassing calls, from the common controls the program loaded at start.
template <class Fn>
Fn Comctl(const char* name) {
  return ProcOf<Fn>(GetModuleHandleA("comctl32.dll"), name);
}
using SetSubclassFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using RemoveSubclassFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
using DefSubclassFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT_PTR kSubclassId = 1;

char AcceleratorOf(const char* text) {
  if (!text) return 0;
  const char* amp = std::strchr(text, '&');
  if (!amp || !amp[1]) return 0;
  const char c = amp[1];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool TakesFocus(const ControlRow& c) {
  return c.kind != Kind::UpDown && c.kind != Kind::Image && c.kind != Kind::Label;
}

}  // namespace

TSettingsKeys::TSettingsKeys(HWND window, std::function<void(int)> click)
    : window_(window), click_(std::move(click)) {}

TSettingsKeys::~TSettingsKeys() {
  static const auto remove = Comctl<RemoveSubclassFn>("RemoveWindowSubclass");
  if (!remove) return;
  for (const ControlRow& c : kControls) {
    if (TakesFocus(c)) remove(Control(c.id), ControlProc, kSubclassId);
  }
}

void TSettingsKeys::WatchControls() {
  static const auto set = Comctl<SetSubclassFn>("SetWindowSubclass");
  if (!set) return;
  for (const ControlRow& c : kControls) {
    if (TakesFocus(c)) set(Control(c.id), ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
}

LRESULT CALLBACK TSettingsKeys::ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                            DWORD_PTR ref) {
  static const auto defProc = Comctl<DefSubclassFn>("DefSubclassProc");
  const LRESULT result = defProc(h, msg, wp, lp);
  auto* self = reinterpret_cast<TSettingsKeys*>(ref);
  if (msg == WM_SETFOCUS) {
    self->lastFocus_ = h;
    const ControlRow* c = FindControl(GetDlgCtrlID(h));
    // AutoSelect: entering a box by keyboard selects its text.
    if (c && c->kind == Kind::Edit && GetKeyState(VK_LBUTTON) >= 0) SendMessageA(h, EM_SETSEL, 0, -1);
  } else if (msg == WM_KILLFOCUS && GetDlgCtrlID(h) == idEdtLeft) {
    HWND to = reinterpret_cast<HWND>(wp);
    // Run once the focus has moved, and only for a move to another control of this window.
    if (to && IsChild(self->window_, to)) PostMessageA(self->window_, kLevelBoxLeftMessage, 0, 0);
  }
  return result;
}

void TSettingsKeys::RestoreFocus() {
  HWND target = lastFocus_;
  if (!target || !IsChild(window_, target) || !IsWindowEnabled(target) || !IsWindowVisible(target)) {
    target = Control(idEdtLeft);
  }
  SetFocus(target);
}

const ControlRow* TSettingsKeys::FocusedControl() const {
  HWND focus = GetFocus();
  return focus && GetParent(focus) == window_ ? FindControl(GetDlgCtrlID(focus)) : nullptr;
}

void TSettingsKeys::MoveFocus(bool backwards) {
  const ControlRow* focused = FocusedControl();
  const int n = static_cast<int>(std::size(kControls));
  const int start = focused ? static_cast<int>(focused - kControls) : -1;
  for (int step = 1; step <= n; ++step) {
    int i = start < 0 ? (backwards ? n - step : step - 1)
                      : ((start + (backwards ? -step : step)) % n + n) % n;
    const ControlRow& c = kControls[i];
    HWND h = Control(c.id);
    if (c.tabStop && IsWindowEnabled(h) && IsWindowVisible(h)) {
      SetFocus(h);
      return;
    }
  }
}

void TSettingsKeys::Clicked(int id) {
  if (IsWindowEnabled(Control(id))) click_(id);
}

bool TSettingsKeys::Accelerator(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const ControlRow& c : kControls) {
    if ((c.kind != Kind::Button && c.kind != Kind::CheckBox) ||
        AcceleratorOf(TextOf(c, texts::Current())) != letter) {
      continue;
    }
    HWND h = Control(c.id);
    if (!IsWindowEnabled(h)) return true;
    if (c.kind == Kind::Button) {
      Clicked(c.id);  // the focus stays where it is
    } else {
      SetFocus(h);
      const bool checked = SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
      SendMessageA(h, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
      click_(c.id);
    }
    return true;
  }
  return false;
}

bool TSettingsKeys::PreTranslate(const MSG& msg) {
  if (!IsWindowVisible(window_) || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
  const ControlRow* focused = FocusedControl();
  const bool takesTyping = focused && (focused->kind == Kind::Edit || focused->kind == Kind::Memo);
  switch (msg.message) {
    case WM_KEYDOWN:
      if (msg.wParam == VK_TAB) {
        MoveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
      }
      if (msg.wParam == VK_RETURN && focused && focused->kind == Kind::Button) {
        Clicked(focused->id);
        return true;
      }
      // Escape in a control runs nothing: no button is the cancel button.
      if (msg.wParam == VK_ESCAPE && focused) return true;
      return false;
    case WM_CHAR:
      if (msg.wParam == VK_TAB || msg.wParam == VK_ESCAPE) return focused != nullptr;
      if (msg.wParam == VK_RETURN && focused && focused->kind == Kind::Edit) return true;
      if (!takesTyping && msg.wParam > ' ' && msg.wParam < 0x80) {
        return Accelerator(static_cast<char>(msg.wParam));
      }
      return false;
    case WM_SYSCHAR:
      return Accelerator(static_cast<char>(msg.wParam));
    default:
      return false;
  }
}

}  // namespace kuvella
