#pragma once
// One Kuvella per user session. The running one holds a mutex named in the session's
// namespace, whatever folder it was started from; a later start asks the holder's main window
// to show its settings and ends. A Kuvella that begins to close lets go at once, and Windows
// lets go for one that ended without closing, so neither keeps a new one from starting.
#include <windows.h>

#include "Handles.h"

namespace kuvella {

// What the running one answers the request with.
enum : LRESULT {
  kInstanceShowing = 0x4B56,  // its settings window is shown
  kInstanceClosing = 0x4B58,  // it is on its way out: the new one is to run instead
};

// The request a later start sends to the running one's main window.
UINT ShowSettingsRequest();

class TSingleInstance {
 public:
  // Takes the session's place, or hands over to the Kuvella holding it: its main window, of
  // class `mainClass`, is asked to show the settings. A holder that is starting up or closing
  // is waited for, within a few seconds.
  explicit TSingleInstance(const char* mainClass);
  ~TSingleInstance() { Release(); }
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // True when this process is the one to run.
  bool First() const { return owned_; }
  // This Kuvella is closing: a new start may run from now on.
  void Release();

 private:
  UniqueKernelHandle mutex_;
  bool owned_ = false;
};

}  // namespace kuvella
