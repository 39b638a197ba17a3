/*
 * Keyboard handling for the settings window. WatchControls subclasses each focus-taking control
 * through comctl32's subclass calls, with `this` as the reference data, so it must run after the
 * controls exist. The destructor removes those subclasses. ControlProc records the last focused
 * control overall and per page, which RestoreFocus and PageShown use. PreTranslate sees each
 * queued message first and handles Tab, Ctrl+Tab, Enter, Escape and access-key letters itself. It
 * reports button clicks through click_ and page changes through showPage_.
 */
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
  // GetModuleHandleA takes no reference, so comctl32 must already be loaded for the lookup to
  // succeed.
  return ProcOf<Fn>(GetModuleHandleA("comctl32.dll"), name);
}
using SetSubclassFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using RemoveSubclassFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
using DefSubclassFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

// One id for every control, so the removal in the destructor matches what WatchControls set.
constexpr UINT_PTR kSubclassId = 1;

char AcceleratorOf(const char* text) {
  if (!text) return 0;
  const char* amp = std::strchr(text, '&');
  if (!amp || !amp[1]) return 0;
  const char c = amp[1];
  // For example, "&Save" gives 'S', "Se&t" gives 'T', and a trailing "&" or no "&" gives 0.
  // Lowercase letters are raised so they compare with the uppercased key.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The same test decides which controls are subclassed and which one a label's access key moves to.
bool TakesFocus(const ControlRow& c) {
  return c.kind != Kind::UpDown && c.kind != Kind::Image && c.kind != Kind::Label &&
         c.kind != Kind::Tabs && c.kind != Kind::Note && c.kind != Kind::PathNote;
}

// Where letters are typing rather than accelerators (a list box searches by them, the hot-key
// control takes them for its key).
bool TakesTyping(const ControlRow& c) {
  return c.kind == Kind::Edit || c.kind == Kind::Memo || c.kind == Kind::ComboBox ||
         c.kind == Kind::ListBox || c.kind == Kind::HotKey;
}

// pageFocus_ is indexed by the page enumerator's value.
std::size_t PageIndex(Page page) { return static_cast<std::size_t>(page); }

}  // namespace

TSettingsKeys::TSettingsKeys(HWND window, std::function<void(int)> click,
                             std::function<void(Page)> showPage)
    : window_(window), click_(std::move(click)), showPage_(std::move(showPage)) {}

TSettingsKeys::~TSettingsKeys() {
  // The lookup is static, so it runs once per process.
  static const auto remove = Comctl<RemoveSubclassFn>("RemoveWindowSubclass");
  if (!remove) return;
  for (const ControlRow& c : kControls) {
    if (TakesFocus(c)) remove(FocusWindowOf(c), ControlProc, kSubclassId);
  }
}

HWND TSettingsKeys::FocusWindowOf(const ControlRow& c) const {
  HWND h = Control(c.id);
  if (c.kind != Kind::ComboBox) return h;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // A combo box's focus sits in its inner edit box; without one, such as in a drop-down list, the
  // combo itself is watched.
  return GetComboBoxInfo(h, &info) && info.hwndItem ? info.hwndItem : h;
}

void TSettingsKeys::WatchControls() {
  static const auto set = Comctl<SetSubclassFn>("SetWindowSubclass");
  if (!set) return;
  for (const ControlRow& c : kControls) {
    if (TakesFocus(c)) {
      set(FocusWindowOf(c), ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
  }
}

LRESULT CALLBACK TSettingsKeys::ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                            DWORD_PTR ref) {
  static const auto defProc = Comctl<DefSubclassFn>("DefSubclassProc");
  // Default processing runs first, so the focus has already changed when the bookkeeping below
  // runs.
  const LRESULT result = defProc(h, msg, wp, lp);
  auto* self = reinterpret_cast<TSettingsKeys*>(ref);
  if (msg == WM_SETFOCUS) {
    self->lastFocus_ = h;
    const ControlRow* c = self->ControlOf(h);
    if (c) self->pageFocus_[PageIndex(c->page)] = h;
    // AutoSelect: entering a box by keyboard selects its text.
    if (c && c->kind == Kind::Edit && GetKeyState(VK_LBUTTON) >= 0) SendMessageA(h, EM_SETSEL, 0, -1);
  } else if (msg == WM_KILLFOCUS && GetDlgCtrlID(h) == idEdtLeft) {
    HWND to = reinterpret_cast<HWND>(wp);
    // Run once the focus has moved, and only for a move to another control of this window.
    if (to && IsChild(self->window_, to)) PostMessageA(self->window_, kLevelBoxLeftMessage, 0, 0);
  }
  return result;
}

bool TSettingsKeys::CanFocus(HWND h) const {
  return h && IsChild(window_, h) && IsWindowEnabled(h) && IsWindowVisible(h);
}

Page TSettingsKeys::ShownPage() const {
  const LRESULT i = SendMessageW(Control(idTabSettings), TCM_GETCURSEL, 0, 0);
  // A result of -1 (no tab selected) or one out of range falls back to the first page.
  return i >= 0 && static_cast<std::size_t>(i) < std::size(kPages) ? kPages[i] : kPages[0];
}

HWND TSettingsKeys::FirstTabStop(Page page) const {
  for (const ControlRow& c : kControls) {
    if (c.page == page && c.tabStop && CanFocus(Control(c.id))) return Control(c.id);
  }
  return nullptr;
}

void TSettingsKeys::RestoreFocus() {
  HWND target = lastFocus_;
  // A last control that has since been hidden or disabled gives way to the shown page's first
  // stop.
  if (!CanFocus(target)) target = FirstTabStop(ShownPage());
  if (target) SetFocus(target);
}

void TSettingsKeys::PageShown(HWND focusBefore) {
  // This acts only when the control that held focus before the switch was hidden by it.
  if (!focusBefore || !IsChild(window_, focusBefore) || IsWindowVisible(focusBefore)) return;
  const Page page = ShownPage();
  HWND target = pageFocus_[PageIndex(page)];
  if (!CanFocus(target)) target = FirstTabStop(page);
  SetFocus(target ? target : window_);
}

const ControlRow* TSettingsKeys::ControlOf(HWND h) const {
  if (!h) return nullptr;
  HWND parent = GetParent(h);
  if (parent != window_) {
    // The edit box inside a combo box stands for the combo box.
    if (!parent || GetParent(parent) != window_) return nullptr;
    const ControlRow* c = FindControl(GetDlgCtrlID(parent));
    return c && c->kind == Kind::ComboBox ? c : nullptr;
  }
  return FindControl(GetDlgCtrlID(h));
}

void TSettingsKeys::MoveFocus(bool backwards) {
  const ControlRow* focused = FocusedControl();
  const int n = static_cast<int>(std::size(kControls));
  // The pointer difference is the focused row's index in the table.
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

void TSettingsKeys::NextPage(bool backwards) {
  const int n = static_cast<int>(std::size(kPages));
  const Page shown = ShownPage();
  int i = 0;
  while (i < n && kPages[i] != shown) ++i;
  // The step wraps around, so from the last page the next page is the first.
  showPage_(kPages[((i + (backwards ? -1 : 1)) % n + n) % n]);
}

void TSettingsKeys::Clicked(int id) {
  // A disabled button ignores Enter and its access key alike.
  if (IsWindowEnabled(Control(id))) click_(id);
}

bool TSettingsKeys::Accelerator(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const ControlRow* c = std::begin(kControls); c != std::end(kControls); ++c) {
    // Only buttons, check boxes and labels carry access keys here.
    if (c->kind != Kind::Button && c->kind != Kind::CheckBox && c->kind != Kind::Label) continue;
    // Only the shown page's keys, and the buttons'.
    HWND h = Control(c->id);
    if (!IsWindowVisible(h) || AcceleratorOf(TextOf(*c, texts::Current())) != letter) continue;
    if (c->kind == Kind::Label) {
      // A label's key goes to the control it names, the next one that takes the focus.
      for (const ControlRow* next = c + 1; next != std::end(kControls); ++next) {
        if (!TakesFocus(*next)) continue;
        if (CanFocus(Control(next->id))) SetFocus(Control(next->id));
        break;
      }
      // The letter is consumed even when no following control can take the focus.
      return true;
    }
    // A disabled control still swallows its key, so the letter reaches no other control.
    if (!IsWindowEnabled(h)) return true;
    if (c->kind == Kind::Button) {
      Clicked(c->id);  // the focus stays where it is
    } else {
      SetFocus(h);
      const bool checked = SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
      // BM_SETCHECK sends no click notification, so the toggle is reported through click_ on the
      // next line.
      SendMessageA(h, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
      click_(c->id);
    }
    return true;
  }
  return false;
}

bool TSettingsKeys::PreTranslate(const MSG& msg) {
  // Messages for other windows pass through untouched.
  if (!IsWindowVisible(window_) || (msg.hwnd != window_ && !IsChild(window_, msg.hwnd))) return false;
  const ControlRow* focused = FocusedControl();
  const bool takesTyping = focused && TakesTyping(*focused);
  // A combo box with its list dropped down takes Enter and Escape to close it.
  const bool dropped = focused && focused->kind == Kind::ComboBox &&
                       SendMessageA(Control(focused->id), CB_GETDROPPEDSTATE, 0, 0);
  switch (msg.message) {
    case WM_KEYDOWN:
      if (msg.wParam == VK_TAB) {
        // Ctrl+Tab switches the page and Ctrl+Shift+Tab goes back; plain Tab walks the tab stops.
        if (GetKeyState(VK_CONTROL) < 0) NextPage(GetKeyState(VK_SHIFT) < 0);
        else MoveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
      }
      // Returning false lets the dropped combo box close its list itself.
      if (dropped && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) return false;
      if (msg.wParam == VK_RETURN && focused && focused->kind == Kind::Button) {
        Clicked(focused->id);
        return true;
      }
      // Escape in a control runs nothing: no button is the cancel button.
      if (msg.wParam == VK_ESCAPE && focused) return true;
      return false;
    case WM_CHAR:
      if (dropped && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) return false;
      // The characters that follow Tab and Escape key presses are swallowed as well, once a
      // control has focus.
      if (msg.wParam == VK_TAB || msg.wParam == VK_ESCAPE) return focused != nullptr;
      if (msg.wParam == VK_RETURN && focused &&
          (focused->kind == Kind::Edit || focused->kind == Kind::ComboBox)) {
        // Single-line boxes never receive the Enter character.
        return true;
      }
      // Only printable ASCII above space is tried as an accelerator, and only outside controls
      // that take typing.
      if (!takesTyping && msg.wParam > ' ' && msg.wParam < 0x80) {
        return Accelerator(static_cast<char>(msg.wParam));
      }
      return false;
    case WM_SYSCHAR:
      // Alt with a letter in the hot-key control is the key being chosen, and no more.
      if (focused && focused->kind == Kind::HotKey) return true;
      // Alt with a letter reaches the accelerators on any page control, including ones that take
      // typing.
      return Accelerator(static_cast<char>(msg.wParam));
    default:
      return false;
  }
}

}  // namespace kuvella
