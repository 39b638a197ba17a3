#include "WindowRequests.h"

namespace kuvella {

namespace {

// Nothing sent to this thread meanwhile is handled: a tick never runs inside another.
constexpr UINT kProbeFlags = SMTO_ABORTIFHUNG | SMTO_BLOCK;

}  // namespace

bool WindowRequests::Answers(HWND h) const {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(h, WM_NULL, 0, 0, kProbeFlags, kProbeMilliseconds, &result) != 0;
}

void WindowRequests::Place(HWND h, int x, int y, int width, int height) const {
  // Posted to the window's thread instead of waiting for it, when that is another thread.
  SetWindowPos(h, nullptr, x, y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

std::string WindowRequests::Title(HWND h) const {
  char buffer[256] = {};
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(h, &process);
  if (process == GetCurrentProcessId() && thread != GetCurrentThreadId()) {
    // GetWindowTextA would send this one WM_GETTEXT and wait for the answer.
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(h, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                             kProbeFlags, kProbeMilliseconds, &copied)) {
      return {};
    }
    buffer[sizeof buffer - 1] = '\0';
    return std::string(buffer);
  }
  GetWindowTextA(h, buffer, sizeof buffer);
  return std::string(buffer);
}

}  // namespace kuvella
