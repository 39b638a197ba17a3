// Bare programs of ours to measure Kuvella against, and a helper that makes Kuvella snap once.
//   bench_driver timer MS   a hidden window and a timer at MS, nothing else
//   bench_driver queries MS the same timer, each tick asking what a resting tick asks
//   bench_driver tray       the DLLs Kuvella loads and one tray icon, nothing else
//   bench_driver snap       brings a window to rest near the screen edge until it is moved
//   bench_driver latency KIND N EXE
//                           N real drags of Wine's notepad by xdotool, each dropped 5 px from
//                           the left screen edge, with Kuvella (EXE) running; prints the
//                           milliseconds from each release to the snap, watched from here.
//                           KIND: first (a fresh Kuvella for each drop), still (each drop
//                           after 10 s of stillness), flick (a 150 ms drag after 1 s at rest)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

bool g_queries = false;

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    if (g_queries) {
      // What a tick that does not evaluate asks the window manager: the floor for a program
      // that watches the foreground window come to rest.
      RECT r;
      GetWindowRect(GetForegroundWindow(), &r);
    }
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

HWND HiddenWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KuvellaBenchBare";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "bare", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

int Loop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

// ---- Snap latency through real input -----------------------------------------------------

LONGLONG Counter() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

double Ms(LONGLONG ticks) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(f.QuadPart);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void Wait(DWORD ms) {
  const LONGLONG start = Counter();
  while (Ms(Counter() - start) < ms) {
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// xdotool on the X display Wine draws on, started and not waited for. Paths under Z:\tmp are
// /tmp for both sides.
void XdoAsync(const std::string& commands) {
  static int serial = 0;
  const std::string name = "kuvella-bench-xdo-" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(++serial) + ".sh";
  const std::string script = "Z:\\tmp\\" + name;
  HANDLE f = CreateFileA(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  const std::string text = "xdotool " + commands + "\nrm -f /tmp/" + name + "\n";
  DWORD written = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(f);
  std::string line = "/bin/sh /tmp/" + name;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
}

struct Found {
  DWORD pid;
  const char* cls;
  HWND h;
};

BOOL CALLBACK FindOf(HWND h, LPARAM lp) {
  auto& f = *reinterpret_cast<Found*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  char cls[64] = {};
  GetClassNameA(h, cls, sizeof cls);
  if (pid == f.pid && std::strcmp(cls, f.cls) == 0) {
    f.h = h;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForWindow(DWORD pid, const char* cls) {
  for (int i = 0; i < 1000; ++i) {
    Found f{pid, cls, nullptr};
    EnumWindows(FindOf, reinterpret_cast<LPARAM>(&f));
    if (f.h) return f.h;
    Wait(10);
  }
  return nullptr;
}

PROCESS_INFORMATION Launch(const std::string& exe, const char* dir) {
  std::string line = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir, &si, &pi);
  return pi;
}

void End(PROCESS_INFORMATION& pi) {
  if (!pi.hProcess) return;
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  pi = {};
}

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

POINT CaptionOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  const int cx = (r.left + r.right) / 2;
  for (int y = r.top; y < r.top + 60 && y < r.bottom; ++y) {
    if (SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(cx, y)) == HTCAPTION) return {cx, y + 4};
  }
  return {cx, r.top + 10};
}

// Drags h by its caption over `ms` in 50 ms steps so that its top-left ends at (left, top),
// lets go at the last step, and watches: milliseconds from the release to the snap to the
// left edge, or -1 when it did not snap within 3 s.
double DropAndTime(HWND h, int left, int top, int ms) {
  RECT r{};
  GetWindowRect(h, &r);
  const POINT grab = CaptionOf(h);
  const POINT to{grab.x + left - r.left, grab.y + top - r.top};
  std::string steps = "mousemove " + At(grab.x, grab.y) + " sleep 0.1 mousedown 1";
  const int n = std::max(1, ms / 50);
  for (int i = 1; i <= n; ++i) {
    steps += " sleep 0.05 mousemove " + At(grab.x + (to.x - grab.x) * i / n, grab.y + (to.y - grab.y) * i / n);
  }
  steps += " mouseup 1";
  const RECT snapped{0, top, r.right - r.left, top + (r.bottom - r.top)};
  XdoAsync(steps);
  bool sawDown = false;
  LONGLONG released = 0;
  const LONGLONG start = Counter();
  while (Ms(Counter() - start) < 10000) {
    const LONGLONG now = Counter();
    const bool down = GetAsyncKeyState(VK_LBUTTON) < 0;
    sawDown = sawDown || down;
    if (sawDown && !down && released == 0) released = now;
    if (released != 0) {
      RECT w{};
      GetWindowRect(h, &w);
      if (EqualRect(&w, &snapped)) return Ms(Counter() - released);
      if (Ms(now - released) > 3000) return -1;
    }
    Sleep(1);
  }
  return -1;
}

int Latency(const char* kind, int drags, const std::string& exe) {
  std::string dir = exe.substr(0, exe.find_last_of('\\'));
  PROCESS_INFORMATION notepad = Launch("notepad.exe", nullptr);
  const HWND np = WaitForWindow(notepad.dwProcessId, "Notepad");
  if (!np) return 1;
  const bool fresh = std::strcmp(kind, "first") == 0;
  const bool flick = std::strcmp(kind, "flick") == 0;
  const DWORD rest = std::strcmp(kind, "still") == 0 ? 10000 : 1000;
  PROCESS_INFORMATION kv{};
  std::vector<double> got;
  for (int i = 0; i < drags; ++i) {
    // Away from every edge and in front, before Kuvella starts (or while it looks on).
    SetWindowPos(np, HWND_TOP, 300, 300, 500, 350, SWP_SHOWWINDOW);
    SetForegroundWindow(np);
    if (fresh || !kv.hProcess) {
      End(kv);
      kv = Launch(exe, dir.c_str());
      if (!WaitForWindow(kv.dwProcessId, "TfrmMain")) return 1;
    }
    Wait(rest);
    const double ms = DropAndTime(np, 5, 200 + 20 * (i % 10), flick ? 150 : 600);
    got.push_back(ms);
    std::printf("%s %.1f\n", kind, ms);
    std::fflush(stdout);
    Wait(300);  // the snap's own move is judged before the window is placed again
  }
  End(kv);
  End(notepad);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "timer") == 0 || std::strcmp(argv[1], "queries") == 0) {
    g_queries = argv[1][0] == 'q';
    HWND h = HiddenWindow();
    SetTimer(h, 1, argc > 2 ? static_cast<UINT>(std::atoi(argv[2])) : 300, nullptr);
    return Loop();
  }
  if (std::strcmp(argv[1], "tray") == 0) {
    for (const char* dll : {"comctl32.dll", "comdlg32.dll", "shell32.dll", "winmm.dll", "gdi32.dll", "dwmapi.dll"}) {
      LoadLibraryA(dll);
    }
    HWND h = HiddenWindow();
    NOTIFYICONDATAA nid{};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = h;
    nid.uID = 1;
    nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    nid.uCallbackMessage = WM_USER;
    nid.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    std::strcpy(nid.szTip, "bare");
    Shell_NotifyIconA(NIM_ADD, &nid);
    return Loop();
  }
  if (std::strcmp(argv[1], "snap") == 0) {
    HWND w = CreateWindowExA(0, "STATIC", "snap me", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 5, 100, 300,
                             200, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(w);
    RECT r{};
    for (int i = 0; i < 300; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      GetWindowRect(w, &r);
      if (r.left == 0) break;
      // Woken by a message sent to us: Kuvella's quick probe is answered at once.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    DestroyWindow(w);
    return r.left == 0 ? 0 : 1;
  }
  if (std::strcmp(argv[1], "latency") == 0 && argc > 4) {
    return Latency(argv[2], std::atoi(argv[3]), argv[4]);
  }
  return 2;
}
