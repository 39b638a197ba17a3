#pragma once
// A key that Windows reports to one window wherever the keyboard focus is (WM_HOTKEY), held
// while the object lives. Held without repeat: a key kept down counts once.
#include <windows.h>

namespace kuvella {

class THotKey {
 public:
  // `id` is what WM_HOTKEY carries in wParam.
  THotKey(HWND owner, int id) : owner_(owner), id_(id) {}
  ~THotKey() { Clear(); }
  THotKey(const THotKey&) = delete;
  THotKey& operator=(const THotKey&) = delete;

  // Holds modifiers (MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN) with the virtual key `vk`
  // instead of the key held so far. False when Windows refuses it, most often because
  // another program holds it; no key is held then.
  bool Set(UINT modifiers, UINT vk);
  void Clear();
  bool Held() const { return held_; }
  int id() const { return id_; }

 private:
  HWND owner_;
  int id_;
  bool held_ = false;
  UINT modifiers_ = 0;
  UINT vk_ = 0;
};

}  // namespace kuvella
