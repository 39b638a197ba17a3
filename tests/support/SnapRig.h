#pragma once
// A desktop, its window list, the rest state and the settings: what one snap tick needs, for
// the engine's tests on the fake desktop.
#include <cstdint>
#include <string>

#include "FakeDesktop.h"
#include "SnapCycle.h"
#include "WinList.h"

namespace kuvella {

struct SnapRig {
  FakeDesktop d;
  TStringList list;
  TRestState state;
  std::int32_t level = 8;
  bool soundEnable = false;
  std::string soundFile;
  // The sound on, with its file there: a snap plays it.
  void soundOn() {
    soundEnable = true;
    soundFile = "C:\\snap.wav";
    d.addFile(soundFile);
  }
  bool snapResize = true;
  bool snapCovered = false;
  bool resizeTogether = true;
  std::int32_t windowGap = 0, screenGap = 0;

  void refresh() { RefreshWindowList(list, d); }
  void tick() {
    TSnapSettings settings{level, soundEnable, soundFile, snapResize, snapCovered};
    settings.ResizeTogether = resizeTogether;
    settings.WindowGap = windowGap;
    settings.ScreenGap = screenGap;
    SnapTick(state, settings, list, d, d);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  // Adds the foreground window on top of the Z order and makes it the foreground.
  Hwnd foreground(Rect r) {
    const Hwnd h = d.add(r, "ours");
    d.raiseToTop(h);
    d.setForeground(h);
    return h;
  }
  // The user's hand: the button goes down, the window takes its new rectangle over a few
  // ticks, and the button comes up.
  void drag(Hwnd h, Rect to) {
    d.setPrimaryButtonDown(true);
    d.setInMoveSizeLoop(h, true);
    tick();
    d.setRect(h, to);
    ticks(5);
    d.setInMoveSizeLoop(h, false);
    d.setPrimaryButtonDown(false);
  }
};

}  // namespace kuvella
