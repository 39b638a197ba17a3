#pragma once
// Everything Kuvella asks of a window that the window's own thread has to answer. None of it
// waits longer than a quick probe, so a program that stops answering never stops Kuvella; no
// other code sends anything to another program's window.
#include <windows.h>

#include <string>

namespace kuvella {

class WindowRequests {
 public:
  // How long a probe waits for the window's thread: a thread that takes its messages answers
  // in well under that, and a user does not notice it.
  static constexpr UINT kProbeMilliseconds = 50;

  // True when the window's thread answers a null message within the probe's time. A thread
  // the system already takes for hung is not waited on at all.
  bool Answers(HWND h) const;
  // Asks the window to take this place and size, and returns at once: its own thread does it
  // when it next takes its messages, after everything sent to it before.
  void Place(HWND h, int x, int y, int width, int height) const;
  // The title, at most 255 bytes in the ANSI code page. Another program's is read without a
  // message; only a window of another thread of this program would be sent one.
  std::string Title(HWND h) const;
};

}  // namespace kuvella
