/*
 * Unique owns one handle of type H and passes it to Traits::close when it is replaced, reset or
 * destroyed; a value-initialized H means none, and close is never called for it. Copying is
 * deleted, so each handle has one owner, and a move hands the handle over and leaves the source
 * empty. Each Traits struct pairs a Windows handle type with its own release call, and the aliases
 * name the pairs.
 */
#pragma once
// Move-only owners of the handles Kuvella creates. Borrowed handles stay plain values.
#include <windows.h>

#include <cstdint>
#include <utility>

namespace kuvella {

template <class H, class Traits>
class Unique {
 public:
  Unique() = default;
  explicit Unique(H h) : h_(h) {}
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
  Unique& operator=(Unique&& o) noexcept {
    // Without the self check, exchange would empty this object first and reset would then close
    // the handle it goes on holding.
    if (this != &o) reset(std::exchange(o.h_, H{}));
    return *this;
  }
  ~Unique() { reset(); }
  void reset(H h = H{}) {
    // The old handle is closed before the new one is stored.
    if (h_) Traits::close(h_);
    h_ = h;
  }
  H get() const { return h_; }
  explicit operator bool() const { return h_ != H{}; }

 private:
  H h_{};
};

struct IconTraits { static void close(HICON h) { DestroyIcon(h); } };
struct MenuTraits { static void close(HMENU h) { DestroyMenu(h); } };
struct FontTraits { static void close(HFONT h) { DeleteObject(h); } };
struct BrushTraits { static void close(HBRUSH h) { DeleteObject(h); } };
struct WindowTraits { static void close(HWND h) { DestroyWindow(h); } };
struct ModuleTraits { static void close(HMODULE h) { FreeLibrary(h); } };
struct KernelTraits { static void close(HANDLE h) { CloseHandle(h); } };
struct KeyTraits { static void close(HKEY h) { RegCloseKey(h); } };

using UniqueIcon = Unique<HICON, IconTraits>;
using UniqueMenu = Unique<HMENU, MenuTraits>;
using UniqueFont = Unique<HFONT, FontTraits>;
using UniqueBrush = Unique<HBRUSH, BrushTraits>;
using UniqueWindow = Unique<HWND, WindowTraits>;
using UniqueModule = Unique<HMODULE, ModuleTraits>;
// A process, a mutex, or a file with INVALID_HANDLE_VALUE taken as none (OwnedFile).
using UniqueKernelHandle = Unique<HANDLE, KernelTraits>;
// CreateFile reports failure as INVALID_HANDLE_VALUE, not null; stored as such, operator bool
// would call it held and the destructor would pass it to CloseHandle.
inline UniqueKernelHandle OwnedFile(HANDLE h) {
  return UniqueKernelHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}
using UniqueKey = Unique<HKEY, KeyTraits>;  // an opened registry key
using UniqueHandle = UniqueKernelHandle;  // any kernel object's handle

// Converts between HWND and its integer form; a round trip gives back the same handle.
inline HWND ToHwnd(std::uintptr_t h) { return reinterpret_cast<HWND>(h); }
inline std::uintptr_t FromHwnd(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }

}  // namespace kuvella
