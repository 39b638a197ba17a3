#include "SingleInstance.h"

namespace kuvella {

namespace {

constexpr char kMutexName[] = "Local\\Kuvella.Running";
constexpr char kRequestName[] = "Kuvella.ShowSettings";
// How long a start waits for a running Kuvella that neither answers nor lets go (one still
// starting, or one whose window is busy), and how long one answer may take.
constexpr DWORD kHandOverMs = 2500;
constexpr UINT kAnswerMs = 1000;

// Asks each main window of the class in turn; the first answer that is Kuvella's counts.
// Other programs' windows may carry the class name too: they answer 0.
LRESULT AskRunning(const char* mainClass) {
  const UINT request = ShowSettingsRequest();
  if (request == 0) return 0;
  for (HWND h = FindWindowExA(nullptr, nullptr, mainClass, nullptr); h;
       h = FindWindowExA(nullptr, h, mainClass, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == GetCurrentProcessId()) continue;
    // The user started this one, so it may hand the foreground on to the window it shows.
    AllowSetForegroundWindow(pid);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(h, request, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs,
                             &answer)) {
      continue;
    }
    if (answer == kInstanceShowing || answer == kInstanceClosing) {
      return static_cast<LRESULT>(answer);
    }
  }
  return 0;
}

bool Acquired(DWORD waitResult) { return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED; }

}  // namespace

UINT ShowSettingsRequest() { return RegisterWindowMessageA(kRequestName); }

TSingleInstance::TSingleInstance(const char* mainClass) {
  mutex_.reset(CreateMutexA(nullptr, FALSE, kMutexName));
  // Without the object there is no telling whether another runs: this one runs.
  if (!mutex_) {
    owned_ = true;
    return;
  }
  const ULONGLONG end = GetTickCount64() + kHandOverMs;
  for (;;) {
    // An abandoned mutex: the Kuvella holding it ended without closing.
    if (Acquired(WaitForSingleObject(mutex_.get(), 0))) {
      owned_ = true;
      return;
    }
    if (AskRunning(mainClass) == kInstanceShowing) return;
    // None answered yet (it is starting), or it is closing: wait for it to let go.
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    const DWORD slice = static_cast<DWORD>(end - now < 100 ? end - now : 100);
    if (Acquired(WaitForSingleObject(mutex_.get(), slice))) {
      owned_ = true;
      return;
    }
  }
}

void TSingleInstance::Release() {
  if (owned_) ReleaseMutex(mutex_.get());
  owned_ = false;
  mutex_.reset();
}

}  // namespace kuvella
