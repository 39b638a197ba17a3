#include "SystemSound.h"

#include <mmsystem.h>

#include "SystemDll.h"

namespace kuvella {

void SystemSound::Play(const std::string& path) {
  if (!play_) {
    winmm_ = LoadSystemDll("winmm.dll");
    play_ = ProcOf<PlayFn>(winmm_.get(), "sndPlaySoundA");
    if (!play_) return;
    // winmm's playback thread can still be on its way out after the sound is stopped; winmm
    // stays loaded until the process ends so that the thread never runs in unmapped code.
    HMODULE pinned = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCSTR>(reinterpret_cast<void*>(play_)), &pinned);
  }
  play_(path.c_str(), SND_ASYNC);
}

SystemSound::~SystemSound() {
  if (play_) play_(nullptr, 0);
}

}  // namespace kuvella
