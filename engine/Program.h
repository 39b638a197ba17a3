#pragma once
// What the snapping engine asks of the program around it, as opposed to the window manager
// (Desktop): the snap tick's own timer, and the sound. The main window implements it for the
// product, FakeDesktop for tests.
#include <string>

namespace kuvella {

struct Program {
  virtual ~Program() = default;
  virtual void setAdjusterInterval(unsigned milliseconds) = 0;  // the timer that runs the tick
  virtual bool fileExists(const std::string& path) = 0;         // false for a directory
  virtual void playSound(const std::string& path) = 0;          // returns at once
};

}  // namespace kuvella
