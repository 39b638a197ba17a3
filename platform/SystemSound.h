#pragma once
// The snap sound: sndPlaySoundA from winmm, which is loaded from the system folder at the
// first sound, so that a winmm.dll beside the program is never taken. Once loaded it stays.
#include <windows.h>

#include <string>

#include "Handles.h"

namespace kuvella {

class SystemSound {
 public:
  SystemSound() = default;
  SystemSound(const SystemSound&) = delete;
  SystemSound& operator=(const SystemSound&) = delete;
  // A sound still playing is stopped first: it plays on a thread inside winmm.
  ~SystemSound();
  void Play(const std::string& path);  // starts it and returns at once

 private:
  using PlayFn = BOOL(WINAPI*)(LPCSTR, UINT);
  UniqueModule winmm_;
  PlayFn play_ = nullptr;
};

}  // namespace kuvella
