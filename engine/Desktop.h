#pragma once
// The window manager, as the snapping engine sees it.
// Win32Desktop (platform/) implements it for the product, FakeDesktop (tests/support/) for tests.
#include <optional>
#include <string>
#include <vector>

#include "Types.h"

namespace kuvella {

enum class WindowShow : std::uint8_t { Normal, Maximized, Minimized };

// Whether Kuvella may move or size a window, and if not, why. A window it may not touch still
// has its resting place used up, as a drop with Shift held does.
enum class Movability : std::uint8_t {
  Movable,
  LeftAlone,     // its program is on the user's leave-alone list
  NotAnswering,  // its thread did not answer a quick probe: a move would wait on it
};

// Whether the user sees a listed window, and if not, why. A window the user does not see is
// no target: it offers no line and covers no other window.
enum class Sight : std::uint8_t {
  Seen,
  Hidden,        // no longer visible (the window list may be a few seconds old)
  Cloaked,       // visible, but kept off the screen by the compositor
  ClickThrough,  // an overlay that the pointer's clicks fall through
  NeverActive,   // never takes activation: on-screen displays, overlays, toasts
};

struct Desktop {
  virtual ~Desktop() = default;

  // Window walk, Z order from the top; 0 ends the walk.
  virtual Hwnd topWindow(Hwnd parent) = 0;
  virtual Hwnd nextWindow(Hwnd h) = 0;
  virtual bool isVisible(Hwnd h) = 0;
  // nullopt: the query failed (the window is gone, say).
  virtual std::optional<Rect> windowRect(Hwnd h) = 0;
  // Title, at most 255 bytes in the ANSI code page.
  virtual std::string windowText(Hwnd h) = 0;

  // Menus: count is -1 for a failed query (as for menu 0).
  virtual Hmenu menuBar(Hwnd h) = 0;
  virtual int menuItemCount(Hmenu m) = 0;
  virtual std::string menuItemText(Hmenu m, int pos) = 0;  // at most 255 bytes, "" when none
  virtual Hmenu subMenu(Hmenu m, int pos) = 0;

  virtual Hwnd foregroundWindow() = 0;
  virtual Size screenSize() = 0;  // the primary display
  virtual WindowShow showState(Hwnd h) = 0;
  // A window without a sizing border cannot be resized by the user: it is only ever moved.
  virtual bool hasSizingBorder(Hwnd h) = 0;

  // What the user's hand is doing. A window still held by the pointer is not at rest.
  virtual bool inMoveSizeLoop(Hwnd h) = 0;  // the window's thread is moving or sizing it
  virtual bool primaryButtonDown() = 0;     // the primary button, swapped buttons honoured
  virtual bool shiftDown() = 0;

  // Asks the window to take this place and size, and returns at once: the window's own thread
  // carries it out, within its own size limits, when it next takes its messages.
  virtual void moveWindow(Hwnd h, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) = 0;
  // The rectangle a window gave for what it was asked, read once its thread has answered;
  // nullopt when it did not answer within a quick probe, and what it gives lands later. A
  // desktop whose moves are done when moveWindow returns has it at once.
  virtual std::optional<Rect> givenRect(Hwnd h) { return windowRect(h); }

  // Modern desktops. The defaults describe a classic one: the window rectangle is what the
  // user sees, nothing is cloaked, and the primary display is the only one.
  virtual std::optional<Rect> visibleFrame(Hwnd) { return std::nullopt; }
  virtual bool isCloaked(Hwnd) { return false; }
  virtual std::vector<Rect> otherDisplays() { return {}; }

  // Asked at most once per judgment, and only once the judgment would move or size the window.
  virtual Movability movability(Hwnd) { return Movability::Movable; }

  // Asked in a judgment only of the few windows whose edges lie within reach, and of those
  // that may cover them.
  virtual Sight sight(Hwnd h) = 0;
  // The place of each of `windows` in the Z order now, counted from the top (comparable within
  // one answer only); -1 for a window that is gone.
  virtual std::vector<int> zPlaces(const std::vector<Hwnd>& windows) = 0;
  // The DPI of the display the window is on: 96 at 100 % scale.
  virtual int displayDpi(Hwnd h) = 0;
};

}  // namespace kuvella
