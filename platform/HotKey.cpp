#include "HotKey.h"

namespace kuvella {

bool THotKey::Set(UINT modifiers, UINT vk) {
  // The key already held stays held: letting it go first would leave a moment without it.
  if (held_ && modifiers == modifiers_ && vk == vk_) return true;
  Clear();
  if (!RegisterHotKey(owner_, id_, modifiers | MOD_NOREPEAT, vk)) return false;
  held_ = true;
  modifiers_ = modifiers;
  vk_ = vk;
  return true;
}

void THotKey::Clear() {
  if (held_) UnregisterHotKey(owner_, id_);
  held_ = false;
}

}  // namespace kuvella
