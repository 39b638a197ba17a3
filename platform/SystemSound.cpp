#include "SystemSound.h"

#include <mmsystem.h>

#include "SystemDll.h"

namespace kuvella {

void SystemSound::Play(const std::string& path) {
  if (!play_) {
    winmm_ = LoadSystemDll("winmm.dll");
    play_ = ProcOf<PlayFn>(winmm_.get(), "sndPlaySoundA");
    if (!play_) return;
  }
  play_(path.c_str(), SND_ASYNC);
}

SystemSound::~SystemSound() {
  if (play_) play_(nullptr, 0);
}

}  // namespace kuvella
