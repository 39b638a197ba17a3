#include "PopupMenu.h"

#include "Application.h"
#include "Errors.h"
#include "Texts.h"
#include "WideText.h"

namespace kuvella {

namespace {
constexpr char kOwnerClass[] = "TPUtilWindow";
constexpr UINT kFirstCommand = 1;
}

void TMenuItem::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  // Updated in place: no rebuild, so no change event.
  if (menu_) EnableMenuItem(menu_, command_, MF_BYCOMMAND | (value ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

TPopupMenu::TPopupMenu(TApplication& app) : app_(app) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = app.instance();
  wc.lpszClassName = kOwnerClass;
  RegisterClassA(&wc);
  owner_.reset(CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, app.instance(), this));
}

TMenuItem& TPopupMenu::Add(std::string caption, std::function<void()> onClick) {
  items_.push_back(std::make_unique<TMenuItem>(std::move(caption), std::move(onClick),
                                               kFirstCommand + static_cast<UINT>(items_.size())));
  return *items_.back();
}

void TPopupMenu::Rebuild() {
  if (!menu_) {
    menu_.reset(CreatePopupMenu());
    if (!menu_) throw EOutOfResources(texts::Current().errMenu);
  }
  while (GetMenuItemCount(menu_.get()) > 0) RemoveMenu(menu_.get(), 0, MF_BYPOSITION);
  for (auto& item : items_) {
    item->menu_ = nullptr;
    if (!item->visible_) continue;
    if (item->IsSeparator()) {
      AppendMenuA(menu_.get(), MF_SEPARATOR, item->command_, nullptr);
    } else {
      // Wide, so the captions read right on every code page.
      const std::wstring caption =
          item->wideCaption_.empty() ? WideFrom932(item->caption_) : item->wideCaption_;
      AppendMenuW(menu_.get(), MF_STRING | (item->enabled_ ? MF_ENABLED : MF_GRAYED | MF_DISABLED),
                  item->command_, caption.c_str());
    }
    item->menu_ = menu_.get();
  }
  if (OnChange) OnChange();
}

void TPopupMenu::Popup(int x, int y) {
  // A second right click on the icon can arrive while the menu is open: it is the same menu.
  if (tracking_) return;
  if (OnPopup) OnPopup();
  Rebuild();
  tracking_ = true;
  // A notification-icon menu closes on a click outside it only when its owner is the
  // foreground window; the posted null message lets the next menu open at once.
  SetForegroundWindow(owner_.get());
  TrackPopupMenu(menu_.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, owner_.get(), nullptr);
  PostMessageA(owner_.get(), WM_NULL, 0, 0);
  tracking_ = false;
  // The menu's loop takes a quit posted inside it (a close while the menu was open) and drops it.
  app_.AfterModalLoop();
}

void TPopupMenu::Command(UINT id) {
  for (auto& item : items_) {
    if (item->command_ == id) {
      if (item->enabled_ && item->visible_ && !item->IsSeparator() && item->onClick_) {
        item->onClick_();
      }
      return;
    }
  }
}

LRESULT CALLBACK TPopupMenu::WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
        reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  }
  if (msg == WM_COMMAND && HIWORD(wp) == 0) {
    auto* self = reinterpret_cast<TPopupMenu*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self) self->app_.Guard([&] { self->Command(LOWORD(wp)); });
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace kuvella
