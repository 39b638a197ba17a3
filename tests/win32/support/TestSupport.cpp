/*
 * Runs kuvella.exe as a separate process and gives the end-to-end tests the means to drive and
 * observe it. Every wait pumps this thread's messages, because Kuvella moves the tests' own
 * windows and those moves are handled on this thread. Tab and tooltip records are read through
 * memory allocated inside the other process, and real mouse and key input goes through xdotool
 * scripts under /tmp. KuvellaTest::SetUp copies the program into a fresh per-test folder. Start
 * records the tray icons and then launches Kuvella, and TearDown ends every started Kuvella before
 * it removes the folder. StartedKuvellas keeps the process ids of all Kuvellas started, so that
 * each new start waits until the earlier, ended ones have left the process list.
 */
#include "TestSupport.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

// Compares all four edges, so WaitForRect, StaysAt and the watching thread can test a window's
// rectangle by value.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Formats a rectangle as "(left, top)-(right, bottom)", for example "(10, 20)-(110, 220)"; gtest
// picks this overload up when it prints a RECT in a failed assertion.
void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace e2e {

// Gives the same text as PrintTo as a string, for messages built outside gtest's streams.
std::string Text(const RECT& r) {
  std::ostringstream s;
  PrintTo(r, &s);
  return s.str();
}

namespace {

using Tick = ULONGLONG;
// A 64-bit tick count, so comparing against deadlines taken with After does not break when the
// 32-bit count would wrap.
Tick Now() { return GetTickCount64(); }
// An absolute deadline in milliseconds: the current tick count plus the given span.
Tick After(Millis m) { return Now() + m.count(); }

// Every hard failure here throws; gtest reports the escaped exception as a failure of the running
// test and moves on.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

std::string Describe(const RECT& r) {
  std::ostringstream os;
  PrintTo(r, &os);
  return os.str();
}

// Waits for a kernel object while our windows keep answering messages.
bool WaitForObject(HANDLE h, Millis deadline) {
  const Tick end = After(deadline);
  for (;;) {
    PumpMessages();
    const Tick now = Now();
    // Waits no more than 20 ms at a time, so messages are pumped at least that often. With 35 ms
    // left the slice is 20, with 7 ms left it is 7, and past the end it is 0, which gives one last
    // poll.
    const DWORD slice = now >= end ? 0 : static_cast<DWORD>(end - now > 20 ? 20 : end - now);
    const DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, slice, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) return true;
    // Checked after the wait, so the zero-length wait at the deadline still counts a handle
    // signalled right then.
    if (now >= end) return false;
  }
}

}  // namespace

// ---- Waiting ---------------------------------------------------------------------------------

void PumpMessages() {
  MSG msg;
  // Drains the calling thread's whole queue with the ANSI calls. This is where Kuvella's moves of
  // the tests' windows, and its replies, get handled.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pumps, tests the condition, then sleeps until new input arrives or 10 ms pass. The condition is
// tested once more after the deadline, so a state reached during the last sleep still succeeds.
bool WaitUntil(const std::function<bool()>& done, Millis deadline) {
  const Tick end = After(deadline);
  for (;;) {
    PumpMessages();
    if (done()) return true;
    if (Now() >= end) return done();
    // With no handles this works as a 10 ms sleep that ends early when a message arrives for this
    // thread.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Just pumps messages for the whole period, because the condition never turns false.
void PumpFor(Millis period) { HoldsFor([] { return true; }, period); }

// The mirror of WaitUntil: it fails as soon as the condition turns false, and succeeds only if the
// condition held until the end and still holds then.
bool HoldsFor(const std::function<bool()>& stillTrue, Millis period) {
  const Tick end = After(period);
  while (Now() < end) {
    PumpMessages();
    if (!stillTrue()) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return stillTrue();
}

// ---- Files -----------------------------------------------------------------------------------

std::string WindowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string w = "Z:" + path;
  for (char& c : w) {
    if (c == '/') c = '\\';
  }
  return w;
}

std::string DistDir() {
  const char* dist = std::getenv("KUVELLA_DIST");
  // The folder with the built program comes only from the environment; an empty value counts as
  // unset.
  if (!dist || !*dist) Fail("KUVELLA_DIST is not set: run through ctest");
  std::string d = WindowsPath(dist);
  while (!d.empty() && (d.back() == '\\' || d.back() == '/')) d.pop_back();
  return d;
}

bool FileExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  // Directories do not count as files, and a path that cannot be queried counts as absent.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // Wraps testkit's version, which returns a bool, so that a failed write ends the test at once.
  if (!testkit::WriteFileBytes(path, bytes)) Fail("cannot write " + path);
}

std::string ReadWholeFile(const std::string& path) {
  // Read in binary so no line endings are translated; a file that cannot be opened yields an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Deletes depth first, clearing each entry's attributes so that read-only files can go too. Every
// error is ignored, and a missing path does nothing.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      const std::string full = path + "\\" + name;
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(full);
      else DeleteFileA(full.c_str());
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  RemoveDirectoryA(path.c_str());
}

std::optional<std::string> IniValue(const std::string& iniPath, const std::string& key,
                                    const std::string& section) {
  // A default no value can hold tells a missing key from an empty one.
  static const char kMissing[] = "\x01missing\x01";
  // Values longer than the buffer come back cut short, because GetPrivateProfileStringA truncates.
  std::string buffer(8192, '\0');
  const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing, buffer.data(),
                                           static_cast<DWORD>(buffer.size()), iniPath.c_str());
  // n counts the characters copied without the terminator, so this trims the buffer to exactly the
  // value.
  buffer.resize(n);
  if (buffer == kMissing) return std::nullopt;
  return buffer;
}

// The whole section comes back as "key=value" strings, each ended by a NUL, with a final extra NUL
// that n does not count.
std::vector<std::string> IniSectionLines(const std::string& iniPath, const std::string& section) {
  std::vector<char> buffer(256 * 1024, '\0');
  const DWORD n = GetPrivateProfileSectionA(section.c_str(), buffer.data(),
                                            static_cast<DWORD>(buffer.size()), iniPath.c_str());
  std::vector<std::string> lines;
  // Walks the strings one by one, stepping over each NUL. For "a=1\0b=2\0\0" with n = 8 this gives
  // "a=1" at 0 and "b=2" at 4, then stops.
  for (DWORD at = 0; at < n;) {
    const std::string line(buffer.data() + at);
    lines.push_back(line);
    at += static_cast<DWORD>(line.size()) + 1;
  }
  return lines;
}

// ---- Windows of our own ----------------------------------------------------------------------

RECT MakeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

// Screen coordinates including the frame; an empty rectangle when the handle is not a window.
RECT RectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

// Gives 0 for a handle that is not a window, and no real process has that id.
DWORD ProcessOf(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  return pid;
}

TestWindow::TestWindow(const RECT& r, const char* title, DWORD style, DWORD exStyle) {
  // WS_VISIBLE is always added, so each test window shows from the start.
  hwnd_ = testkit::CreateTestWindow(title, r, style | WS_VISIBLE, exStyle);
  if (!hwnd_) Fail("cannot create a test window");
  // Placed exactly, whatever the window system made of the creation.
  SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
  // Throws when the window system kept a different rectangle, destroying the window first so that
  // it cannot linger into later tests.
  if (!(Rect() == r)) {
    const RECT got = Rect();
    DestroyWindow(hwnd_);
    Fail("a test window asked for " + Describe(r) + " is " + Describe(got));
  }
  // Handles the creation and placement messages before the test goes on.
  PumpMessages();
}

TestWindow::~TestWindow() { Destroy(); }

// Can be called more than once: the handle is cleared, and the pumping handles the messages that
// destruction sends.
void TestWindow::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
  PumpMessages();
}

void TestWindow::Activate() {
  SetForegroundWindow(hwnd_);
  // Waits for the foreground to change, because Kuvella checks which window is in the foreground
  // before it snaps one.
  WaitUntil([&] { return GetForegroundWindow() == hwnd_; });
}

void TestWindow::Place(const RECT& r) {
  // Raised to the top of the z-order and shown, which is the move that the snapping tests then
  // watch Kuvella answer.
  SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  // Checked before any message is pumped: Kuvella's move of our window runs on our thread,
  // so nothing can have moved it yet.
  if (!(Rect() == r)) {
    Fail("the window system did not place the probe at " + Describe(r) + ", it is at " +
         Describe(Rect()));
  }
  // Activated only after the position check, so that any snap comes from Kuvella reacting to this
  // placement.
  Activate();
}

bool WaitForRect(HWND h, const RECT& r, Millis deadline) {
  // Succeeds as soon as the window has exactly this rectangle.
  return WaitUntil([&] { return RectOf(h) == r; }, deadline);
}

bool StaysAt(HWND h, const RECT& r, Millis period) {
  // Succeeds only if the window never leaves this rectangle during the period.
  return HoldsFor([&] { return RectOf(h) == r; }, period);
}

// ---- Kuvella's windows -----------------------------------------------------------------------

namespace {

// Carries the wanted process id into the enumeration callback, and the matches back out of it.
struct EnumByPid {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND h, LPARAM param) {
  auto* e = reinterpret_cast<EnumByPid*>(param);
  if (ProcessOf(h) == e->pid) e->found.push_back(h);
  // Returning TRUE keeps EnumWindows going over every top-level window.
  return TRUE;
}

}  // namespace

// The windows come in the order EnumWindows visits them.
std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
  EnumByPid e{pid, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&e));
  return e.found;
}

// Gives the first match in enumeration order, and a null class or caption means that filter is
// skipped. The caption is compared exactly, on at most 511 characters.
HWND FindTopLevel(DWORD pid, const char* cls, const char* caption, bool visibleOnly) {
  for (HWND h : TopLevelWindowsOf(pid)) {
    if (cls && ClassOf(h) != cls) continue;
    if (visibleOnly && !IsWindowVisible(h)) continue;
    if (caption) {
      char text[512] = {};
      GetWindowTextA(h, text, sizeof text);
      if (std::strcmp(text, caption) != 0) continue;
    }
    return h;
  }
  return nullptr;
}

LRESULT SendTo(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  // Kuvella may move our windows while it handles the message: SendMessageTimeout answers
  // the messages that sends us meanwhile.
  if (!SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, static_cast<UINT>(kDeadline.count()),
                           &result)) {
    Fail("no answer to message " + std::to_string(msg));
  }
  return static_cast<LRESULT>(result);
}

std::string TextOf(HWND h) {
  // Asks for the length first and adds one for the terminator, then trims the text to what
  // WM_GETTEXT actually copied; the text is in the ANSI code page.
  const auto n = SendTo(h, WM_GETTEXTLENGTH);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  const auto got = SendTo(h, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                          reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

// Works like TextOf but in UTF-16, so the text does not depend on the system's code page.
std::wstring WideTextOf(HWND h) {
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL,
                           static_cast<UINT>(kDeadline.count()), &n)) {
    Fail("no answer to WM_GETTEXTLENGTH");
  }
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                           reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                           static_cast<UINT>(kDeadline.count()), &got)) {
    Fail("no answer to WM_GETTEXT");
  }
  text.resize(static_cast<std::size_t>(got));
  return text;
}

// Posted rather than sent, so the test does not wait while the box's thread handles the command.
void CloseMessageBox(HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); }

namespace {

// The folder, found the way that knows double-byte names (a trail byte may be a backslash).
std::string FolderOf(const std::string& exe) {
  char full[MAX_PATH] = {};
  char* name = nullptr;
  // name points at the file part of the full path, so the prefix before it is the folder with its
  // trailing backslash: "C:\t\kuvella.exe" gives "C:\t\". With no file part, the path comes back
  // unchanged.
  GetFullPathNameA(exe.c_str(), sizeof full, full, &name);
  return name ? std::string(full, static_cast<std::size_t>(name - full)) : exe;
}

// The Kuvellas this test program started. A handle that is signalled means the process has
// ended for Windows; the wineserver may still list it a moment longer while it tears down.
std::vector<DWORD>& StartedKuvellas() {
  // Filled by Kuvella::Start and pruned by WaitForEarlierKuvellasGone, and shared by every test in
  // this process.
  static std::vector<DWORD> pids;
  return pids;
}

bool ListedByServer(DWORD pid) {
  const HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // A failed snapshot counts as not listed, so the wait ends at once.
  if (snap == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 e{};
  e.dwSize = sizeof e;
  bool listed = false;
  for (BOOL more = Process32First(snap, &e); more && !listed; more = Process32Next(snap, &e)) {
    listed = e.th32ProcessID == pid;
  }
  CloseHandle(snap);
  return listed;
}

// Earlier Kuvellas of this test program are gone from the server's list before a new one
// starts, so that no start overlaps the last one's end.
void WaitForEarlierKuvellasGone() {
  std::vector<DWORD>& pids = StartedKuvellas();
  // Keeps the entries whose process still runs. Every other entry is first waited out of the
  // process list and then dropped, and a process that can no longer be opened counts as ended.
  std::erase_if(pids, [](DWORD pid) {
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid);
    const bool running = h && WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    if (h) CloseHandle(h);
    if (running) return false;  // still in use by its test: not this start's business
    WaitUntil([&] { return !ListedByServer(pid); });
    return true;
  });
}

}  // namespace

std::unique_ptr<Kuvella> Kuvella::Start(const std::string& exe) {
  WaitForEarlierKuvellasGone();
  std::unique_ptr<Kuvella> k(new Kuvella);
  const std::string folder = FolderOf(exe);
  std::string commandLine = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // Starts the program in its own folder; the lambda is shared so that the retry is identical, and
  // it fills k->pi_.
  const auto create = [&] {
    return CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &si, &k->pi_) != 0;
  };
  bool started = create();
  // ERROR_INTERNAL_ERROR is what Wine's process creation reports when the new process died
  // before it told the wineserver it had started, before any code of the program ran: Wine's
  // own failure, rare under 64-bit Wine. It alone is tried once more, and said so.
  if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
    std::printf("[ retried  ] starting %s: Wine refused the start (error 1359), once more\n",
                exe.c_str());
    std::fflush(stdout);
    started = create();
  }
  if (!started) {
    Fail("cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")");
  }
  // Recorded before any waiting, so that a later Start also waits for this process if this Start
  // throws below.
  k->pid_ = k->pi_.dwProcessId;
  StartedKuvellas().push_back(k->pid_);
  // The message loop runs once the main window has been created and FormCreate is done.
  WaitForInputIdle(k->pi_.hProcess, static_cast<DWORD>(kDeadline.count()));
  // Done only when the main window, the application window and the main window's button1 child all
  // exist.
  const bool found = WaitUntil([&] {
    k->main_ = FindTopLevel(k->pid_, kMainClass);
    k->app_ = FindTopLevel(k->pid_, kAppClass);
    return k->main_ && k->app_ && GetDlgItem(k->main_, idButton1);
  });
  if (!found) Fail("kuvella.exe showed no main window");
  // The GUI thread's id, which FocusWindow needs.
  k->tid_ = GetWindowThreadProcessId(k->main_, nullptr);
  // A round trip through its queue: the loop takes messages.
  SendTo(k->main_, WM_NULL);
  return k;
}

Kuvella::~Kuvella() {
  // Ends the process before the handles are closed, because End works through pi_.hProcess.
  End();
  if (pi_.hThread) CloseHandle(pi_.hThread);
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
}

void Kuvella::TrayPost(LPARAM mouseMessage, WPARAM iconId) const {
  // Stands in for the tray icon's notification: the icon id as wParam and the mouse message as
  // lParam. Posted, so it returns without waiting for the handler.
  PostMessageA(main_, WM_USER, iconId, mouseMessage);
}

void Kuvella::TraySend(LPARAM mouseMessage, WPARAM iconId) const {
  // The same notification, sent, so it returns only once Kuvella has handled it.
  SendTo(main_, WM_USER, iconId, mouseMessage);
}

void Kuvella::Kill() {
  if (!pi_.hProcess || !Running()) return;
  // Exit code 9 marks a forced end; WaitExit then waits for the process to be gone.
  TerminateProcess(pi_.hProcess, 9);
  WaitExit();
}

// Gives the exit code, or nothing when the program was still running at the deadline. Either way
// no process is left behind.
std::optional<DWORD> RunToExit(const std::string& exe, Millis deadline) {
  const std::string folder = FolderOf(exe);
  std::string commandLine = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi)) {
    Fail("cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")");
  }
  std::optional<DWORD> code;
  if (WaitForObject(pi.hProcess, deadline)) {
    DWORD c = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &c);
    code = c;
  } else {
    // Still running: a second Kuvella. It goes, so that it cannot spoil the next test.
    if (HWND main = FindTopLevel(pi.dwProcessId, kMainClass)) PostMessageA(main, WM_CLOSE, 0, 0);
    if (!WaitForObject(pi.hProcess, kDeadline)) {
      TerminateProcess(pi.hProcess, 99);
      WaitForObject(pi.hProcess, kDeadline);
    }
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

::testing::AssertionResult ShowSecondPage(const Kuvella& k) {
  // The pause-key control shows only on the second page, so its visibility tells which page is
  // shown.
  if (IsWindowVisible(k.Control(idHkPauseKey))) return ::testing::AssertionSuccess();
  SetForegroundWindow(k.Main());
  if (!WaitUntil([&] { return GetForegroundWindow() == k.Main(); })) {
    return ::testing::AssertionFailure() << "the settings window is not in the foreground";
  }
  // A real Ctrl+Tab goes to the foreground window, which is why the settings window is brought
  // forward first.
  if (!Xdo("key ctrl+Tab")) return ::testing::AssertionFailure() << "xdotool did not finish";
  if (!WaitUntil([&] { return IsWindowVisible(k.Control(idHkPauseKey)) != 0; })) {
    return ::testing::AssertionFailure() << "Ctrl+Tab did not show the second page";
  }
  return ::testing::AssertionSuccess();
}

CommandResult RunCommand(const std::string& commandLine, Millis deadline) {
  // Only the write end is inherited: the child writes both stdout and stderr there, and the read
  // end stays private to this process.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) Fail("cannot make a pipe");
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write;
  si.hStdError = write;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  std::string line = commandLine;
  const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
  // This process's copy of the write end is closed once the child holds its own.
  CloseHandle(write);
  if (!started) {
    CloseHandle(read);
    Fail("cannot run " + commandLine + " (error " + std::to_string(GetLastError()) + ")");
  }
  // Read while it runs, so that a full pipe cannot hold it up.
  std::string output;
  const Tick end = After(deadline);
  for (;;) {
    DWORD waiting = 0;
    // Reads only what the pipe already holds, so ReadFile never blocks the loop.
    while (PeekNamedPipe(read, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      char buffer[4096];
      DWORD got = 0;
      if (!ReadFile(read, buffer, sizeof buffer, &got, nullptr) || got == 0) break;
      output.append(buffer, got);
    }
    // Once the child has exited, the loop keeps going until the pipe is empty, so output written
    // just before the exit is kept.
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      DWORD waitingAfter = 0;
      if (!PeekNamedPipe(read, nullptr, 0, nullptr, &waitingAfter, nullptr) || waitingAfter == 0) break;
      continue;
    }
    // Past the deadline the child is terminated with code 99, every handle is closed, and the call
    // throws.
    if (Now() >= end) {
      TerminateProcess(pi.hProcess, 99);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
      CloseHandle(read);
      Fail(commandLine + " did not end");
    }
    PumpMessages();
    Sleep(10);
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(read);
  return CommandResult{code, output};
}

// False once the process has ended, and also when the handle is invalid, because the wait then
// fails.
bool Kuvella::Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

bool Kuvella::WaitExit(Millis deadline) const { return WaitForObject(pi_.hProcess, deadline); }

DWORD Kuvella::ExitCode() const {
  // Stays STILL_ACTIVE while the process runs.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(pi_.hProcess, &code);
  return code;
}

HWND Kuvella::FindMenu(Millis deadline) const {
  HWND menu = nullptr;
  // "#32768" is the system's class for popup menus; only a visible one counts.
  WaitUntil([&] { return (menu = FindTopLevel(pid_, "#32768", nullptr, true)) != nullptr; }, deadline);
  return menu;
}

HWND Kuvella::FindErrorBox(Millis deadline) const {
  HWND box = nullptr;
  // "#32770" is the dialog class used by message boxes, and the caption must be exactly "Kuvella".
  WaitUntil([&] { return (box = FindTopLevel(pid_, "#32770", "Kuvella", true)) != nullptr; },
            deadline);
  return box;
}

HWND Kuvella::FocusWindow() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Reads the focus of Kuvella's GUI thread from this process; null when the query fails.
  if (!GetGUIThreadInfo(tid_, &info)) return nullptr;
  return info.hwndFocus;
}

// Positive steps press Down and negative ones press Up, then Enter picks the entry. ShowSettings
// passes 1, which selects the first entry.
void Kuvella::ChooseMenuEntry(int steps) const {
  TrayPost(WM_RBUTTONUP);
  HWND menu = FindMenu();
  if (!menu) Fail("the tray menu did not open");
  const WPARAM key = steps > 0 ? VK_DOWN : VK_UP;
  for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) PostMessageA(menu, WM_KEYDOWN, key, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  // Either the menu window is destroyed or it is hidden, depending on how the menu ends.
  if (!WaitUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); })) {
    Fail("the tray menu did not close");
  }
}

void Kuvella::ShowSettings() const {
  ChooseMenuEntry(1);
  if (!WaitUntil([&] { return SettingsShown(); })) Fail("the settings window did not show");
  // The WM_NULL round trip ensures Kuvella has finished handling what showing the window queued.
  SendTo(main_, WM_NULL);
}

// Asks Kuvella to close, and every 100 ms closes any visible dialog of its process that shows
// meanwhile. It terminates the process with 99 if it is still running after kDeadline.
void Kuvella::End() {
  if (!pi_.hProcess || !Running()) return;
  PostMessageA(main_, WM_CLOSE, 0, 0);
  const Tick end = After(kDeadline);
  while (Running() && Now() < end) {
    if (HWND box = FindTopLevel(pid_, "#32770", nullptr, true)) CloseMessageBox(box);
    WaitExit(Millis{100});
  }
  if (Running()) {
    TerminateProcess(pi_.hProcess, 99);
    WaitExit();
  }
}

namespace {

// The items of a list, read in UTF-16 (as the messages cross to another process) and given
// back in the ANSI code page.
std::vector<std::string> ItemsOf(HWND h, UINT countMsg, UINT lengthMsg, UINT textMsg) {
  std::vector<std::string> items;
  const auto count = static_cast<int>(SendMessageW(h, countMsg, 0, 0));
  for (int i = 0; i < count; ++i) {
    // Sent as wide messages, the texts are carried across the process boundary; a negative answer
    // such as LB_ERR is treated as an empty item.
    const LRESULT n = SendMessageW(h, lengthMsg, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, L'\0');
    const LRESULT got =
        SendMessageW(h, textMsg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    // Converted to the ANSI code page, so characters that code page lacks are replaced.
    items.push_back(ToAnsi(text));
  }
  return items;
}

}  // namespace

std::vector<std::string> ListItemsOf(HWND list) {
  return ItemsOf(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ComboItemsOf(HWND combo) {
  return ItemsOf(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::vector<TabItem> TabItemsOf(HWND tabs) {
  std::vector<TabItem> items;
  // Tab messages carry pointers, which are valid only in Kuvella's process. So a block of one
  // TCITEMW followed by 128 WCHARs is allocated there, and the record's pszText points at the text
  // part of that block.
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               ProcessOf(tabs));
  if (!process) return items;
  constexpr SIZE_T kTextChars = 128;
  const SIZE_T size = sizeof(TCITEMW) + kTextChars * sizeof(WCHAR);
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (remote) {
    const auto count = static_cast<int>(SendTo(tabs, TCM_GETITEMCOUNT));
    for (int i = 0; i < count; ++i) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(TCITEMW));
      item.cchTextMax = static_cast<int>(kTextChars);
      std::vector<char> bytes(size, 0);
      // The whole block is written, with the text zeroed, so that no earlier tab's title is left
      // in it.
      std::memcpy(bytes.data(), &item, sizeof item);
      SIZE_T done = 0;
      if (!WriteProcessMemory(process, remote, bytes.data(), size, &done)) break;
      if (!SendTo(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote))) break;
      if (!ReadProcessMemory(process, remote, bytes.data(), size, &done)) break;
      // At most 127 characters are taken, then cut at the first NUL.
      std::wstring title(reinterpret_cast<const WCHAR*>(bytes.data() + sizeof(TCITEMW)),
                         kTextChars - 1);
      title.resize(wcsnlen(title.c_str(), kTextChars - 1));
      RECT r{};
      // The same block is reused for the item's rectangle, which comes back in the tab control's
      // client coordinates.
      if (!SendTo(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote)) ||
          !ReadProcessMemory(process, remote, &r, sizeof r, &done)) {
        break;
      }
      // Mapped to screen coordinates, which is what xdotool clicks need.
      MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
      items.push_back({title, r});
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  // On any failure the loop stops and the tabs read so far are returned.
  CloseHandle(process);
  return items;
}

// ---- Tray ------------------------------------------------------------------------------------

namespace {

// The tray is found by its window caption.
HWND TrayWindow() { return FindWindowA(nullptr, "Wine System Tray"); }

struct TooltipSearch {
  DWORD pid;
  std::vector<HWND> tooltips;
};

BOOL CALLBACK CollectTooltips(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<TooltipSearch*>(param);
  // Gathers every tooltip window of the tray's process, whichever icon it belongs to.
  if (ProcessOf(h) == s->pid && ClassOf(h) == TOOLTIPS_CLASSA) s->tooltips.push_back(h);
  return TRUE;
}

// One tool as read back: the tooltip window that holds it, the window the tool is attached to, and
// its text.
struct TrayTool {
  HWND tooltip;      // the tooltip window that holds it
  HWND window;       // the tool's window
  std::wstring text;
};

// The tools of every tooltip window of the tray's process: the icons' tips and the balloons.
// The tooltips live in the tray's process, so the record goes through its memory.
std::vector<TrayTool> TrayTooltips(HWND tray) {
  std::vector<TrayTool> tools;
  TooltipSearch search{ProcessOf(tray), {}};
  EnumWindows(CollectTooltips, reinterpret_cast<LPARAM>(&search));
  if (search.tooltips.empty()) return tools;
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               search.pid);
  if (!process) return tools;
  constexpr SIZE_T kTextChars = 256;
  const SIZE_T size = sizeof(TTTOOLINFOW) + kTextChars * sizeof(WCHAR);
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (remote) {
    for (HWND tt : search.tooltips) {
      // A tooltip may go while it is read: its icon's owner ended (was killed, say).
      DWORD_PTR toolCount = 0;
      // A timeout or failure skips that tooltip, so a tooltip that goes away during the read is
      // simply left out.
      if (!SendMessageTimeoutW(tt, TTM_GETTOOLCOUNT, 0, 0, SMTO_NORMAL,
                               static_cast<UINT>(kDeadline.count()), &toolCount)) {
        continue;
      }
      const auto count = static_cast<int>(toolCount);
      for (int i = 0; i < count; ++i) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        // The text pointer is aimed at the zeroed area just past the record inside the remote
        // block, and up to 255 characters are kept.
        info.lpszText = reinterpret_cast<LPWSTR>(remote + sizeof(TTTOOLINFOW));
        std::vector<char> blank(size, 0);
        std::memcpy(blank.data(), &info, sizeof info);
        SIZE_T done = 0;
        if (!WriteProcessMemory(process, remote, blank.data(), size, &done)) continue;
        DWORD_PTR found = 0;
        if (!SendMessageTimeoutW(tt, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                                 static_cast<UINT>(kDeadline.count()), &found) ||
            !found) {
          continue;
        }
        std::vector<char> back(size, 0);
        if (!ReadProcessMemory(process, remote, back.data(), size, &done)) continue;
        TTTOOLINFOW got{};
        std::memcpy(&got, back.data(), sizeof got);
        std::wstring wide(reinterpret_cast<const WCHAR*>(back.data() + sizeof(TTTOOLINFOW)),
                          kTextChars - 1);
        wide.resize(wcsnlen(wide.c_str(), kTextChars - 1));
        // got.hwnd is the tool's window, and TrayIcons matches it against each icon's window.
        tools.push_back(TrayTool{tt, got.hwnd, wide});
      }
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return tools;
}

}  // namespace

// Lists each icon window under the tray with the tip of its own tool, read in UTF-16 and in ANSI.
// An icon with no matching tool keeps empty tips.
std::vector<TrayEntry> TrayIcons() {
  std::vector<TrayEntry> icons;
  HWND tray = TrayWindow();
  if (!tray) return icons;
  for (HWND h = FindWindowExA(tray, nullptr, "__winex11_tray_icon", nullptr); h;
       h = FindWindowExA(tray, h, "__winex11_tray_icon", nullptr)) {
    icons.push_back(TrayEntry{h, {}, {}});
  }
  if (icons.empty()) return icons;
  for (const TrayTool& tool : TrayTooltips(tray)) {
    // A balloon's tool is the icon too: its text is the balloon's, not the tip.
    if (GetWindowLongA(tool.tooltip, GWL_STYLE) & TTS_BALLOON) continue;
    for (TrayEntry& icon : icons) {
      if (icon.window != tool.window) continue;
      icon.wideTip = tool.text;
      icon.tip = ToAnsi(tool.text);
    }
  }
  return icons;
}

// Only balloons that are visible right now are listed, by their text.
std::vector<std::wstring> TrayBalloons() {
  std::vector<std::wstring> balloons;
  HWND tray = TrayWindow();
  if (!tray) return balloons;
  for (const TrayTool& tool : TrayTooltips(tray)) {
    if ((GetWindowLongA(tool.tooltip, GWL_STYLE) & TTS_BALLOON) && IsWindowVisible(tool.tooltip)) {
      balloons.push_back(tool.text);
    }
  }
  return balloons;
}

// Counts the icon windows without reading any tooltip, which makes it cheaper than
// TrayIcons().size().
int TrayIconCount() {
  int n = 0;
  HWND tray = TrayWindow();
  if (!tray) return 0;
  for (HWND h = FindWindowExA(tray, nullptr, "__winex11_tray_icon", nullptr); h;
       h = FindWindowExA(tray, h, "__winex11_tray_icon", nullptr)) {
    ++n;
  }
  return n;
}

namespace {

// Gives the first icon, in the tray's order, whose window is not in the earlier list.
std::optional<TrayEntry> NewIcon(const std::vector<TrayEntry>& before) {
  for (const TrayEntry& icon : TrayIcons()) {
    bool old = false;
    for (const TrayEntry& b : before) old = old || b.window == icon.window;
    if (!old) return icon;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NewIconTip(const std::vector<TrayEntry>& before) {
  // The new icon's tip in the ANSI code page; nothing when no new icon is there yet.
  if (auto icon = NewIcon(before)) return icon->tip;
  return std::nullopt;
}

std::optional<std::wstring> NewIconWideTip(const std::vector<TrayEntry>& before) {
  if (auto icon = NewIcon(before)) return icon->wideTip;
  return std::nullopt;
}

// ---- Code pages ------------------------------------------------------------------------------

std::wstring LocalWord() {
  // Throws instead of returning an empty word, so tests that need text beyond ASCII fail plainly.
  std::wstring word = testtext::LocalWord();
  if (word.empty()) Fail("the ANSI code page holds none of the words beyond ASCII");
  return word;
}

// ---- Real input ------------------------------------------------------------------------------

bool Xdo(const std::string& commands, Millis deadline) {
  // A Unix program started from Wine gives no handle to wait on, so the script leaves a
  // mark when it is done. Paths under Z:\tmp are /tmp for both sides.
  // /tmp is shared by every Wine session on the machine, and Windows process ids repeat from
  // one wineserver to the next: a random session mark keeps two sessions' scripts apart.
  static const std::string session = [] {
    // Made once per test process: two random numbers side by side form the session mark.
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
  }();
  static std::atomic<int> serial{0};
  // For example "kuvella-xdo-123456-789-42-3": the session mark, the process id, then the call's
  // serial number.
  const std::string name = "kuvella-xdo-" + session + "-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(++serial);
  const std::string script = "/tmp/" + name + ".sh", done = "/tmp/" + name + ".done";
  const std::string scriptW = "Z:\\tmp\\" + name + ".sh", doneW = "Z:\\tmp\\" + name + ".done";
  // The script runs xdotool and then writes its exit status to the done file. That status is not
  // read here; only the file's appearance counts.
  WriteFileBytes(scriptW, "xdotool " + commands + "\necho $? > " + done + "\n");
  // The same script is named by its Unix path for /bin/sh, while this process reaches it through
  // Z:.
  std::string commandLine = "/bin/sh " + script;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi)) {
    Fail("cannot start xdotool (error " + std::to_string(GetLastError()) + ")");
  }
  // Nothing in pi is closed: for a Unix program Wine gives no handles and may leave stray
  // values there, and closing one could close a handle of this process, its output's say.
  const bool finished = WaitUntil([&] { return FileExists(doneW); }, deadline);
  // Both files are deleted whether or not the script finished in time.
  DeleteFileA(scriptW.c_str());
  DeleteFileA(doneW.c_str());
  return finished;
}

int PageShownBy(const Kuvella& k) {
  // The zero-based index of the page the tab control has selected.
  return static_cast<int>(SendTo(k.Control(idTabSettings), TCM_GETCURSEL));
}

::testing::AssertionResult ClickTab(const Kuvella& k, int page) {
  const std::vector<TabItem> tabs = TabItemsOf(k.Control(idTabSettings));
  if (static_cast<int>(tabs.size()) <= page) {
    return ::testing::AssertionFailure() << "the tabs have " << tabs.size() << " pages";
  }
  const RECT& r = tabs[static_cast<std::size_t>(page)].rect;
  // The click lands on the middle of the tab's screen rectangle.
  const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  if (!Xdo("mousemove " + At(at) + " sleep 0.1 click 1")) {
    return ::testing::AssertionFailure() << "xdotool did not finish";
  }
  // A control that only the wanted page shows: idEdtLeft for page 0, idChkSnapResize for any
  // other.
  const int own = page == 0 ? idEdtLeft : idChkSnapResize;
  if (!WaitUntil([&] { return PageShownBy(k) == page && IsWindowVisible(k.Control(own)); })) {
    // Reported one-based, so index 0 reads as page 1.
    return ::testing::AssertionFailure() << "the click showed page " << PageShownBy(k) + 1;
  }
  return ::testing::AssertionSuccess();
}

std::optional<POINT> CaptionPoint(HWND h) {
  const RECT r = RectOf(h);
  const int cx = (r.left + r.right) / 2;
  // Walks down the middle column for at most 60 pixels, or to the window's bottom. The point
  // returned lies 4 pixels below the first caption hit, so it is inside the caption.
  for (int y = r.top; y < r.top + 60 && y < r.bottom; ++y) {
    const LRESULT hit = SendTo(h, WM_NCHITTEST, 0, MAKELPARAM(cx, y));
    if (hit == HTCAPTION) return POINT{cx, y + 4};
  }
  return std::nullopt;
}

HWND NewIconWindow(const std::vector<TrayEntry>& before) {
  // The new icon's window, or null when no icon is new.
  if (auto icon = NewIcon(before)) return icon->window;
  return nullptr;
}

POINT CentreOf(HWND h) {
  const RECT r = RectOf(h);
  // Integer midpoint: (0,0)-(101,51) gives (50,25).
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

WineProgram::WineProgram(const char* commandLine, const char* windowClass) {
  std::string line = commandLine;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // The command line goes through the search path, so plain names such as "notepad.exe" are found.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
    Fail(std::string("cannot start ") + commandLine);
  }
  WaitForInputIdle(pi_.hProcess, static_cast<DWORD>(kDeadline.count()));
  // Waits for a visible top-level window of the given class in the new process, and throws when
  // none shows in time.
  WaitUntil([&] { return (hwnd_ = FindTopLevel(pi_.dwProcessId, windowClass, nullptr, true)) != nullptr; });
  if (!hwnd_) Fail(std::string(commandLine) + " showed no window");
}

WineProgram::~WineProgram() {
  if (pi_.hProcess) {
    // Always ended by force, with exit code 0, and waited for up to kDeadline.
    TerminateProcess(pi_.hProcess, 0);
    WaitForObject(pi_.hProcess, kDeadline);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
  }
}

// ---- Fixture ---------------------------------------------------------------------------------

std::string KuvellaTest::FolderName() const {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // "Suite.Test" with every character outside letters, digits, '.', '-' and '_' turned into '_',
  // so "Snap/Edge.Works/0" becomes "Snap_Edge.Works_0".
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return name;
}

void KuvellaTest::SetUp() {
  static std::atomic<int> serial{0};
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  std::string base = temp;
  if (!base.empty() && base.back() == '\\') base.pop_back();
  // For example "...\kv4242-3-Suite.Test": the process id and serial number keep apart the folders
  // of repeated or parallel runs of the same test.
  folder_ = base + "\\kv" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial) + "-" + FolderName();
  // Clears anything left at that path before the folder is made anew.
  RemoveTree(folder_);
  // In a void SetUp a failed ASSERT returns at once, and gtest then skips the test's body.
  ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr)) << folder_ << ": " << GetLastError();
  const std::string dist = DistDir();
  // The program is copied into this test's own folder, so every test starts with no settings file
  // beside it.
  ASSERT_TRUE(CopyFileA((dist + "\\kuvella.exe").c_str(), Exe().c_str(), FALSE))
      << "from " << dist << ": " << GetLastError();
  // The readme and the sound are copied only for fixtures whose CopyReadme or CopySound answer
  // true.
  if (CopyReadme()) {
    ASSERT_TRUE(CopyFileA((dist + "\\readme.txt").c_str(), (folder_ + "\\readme.txt").c_str(), FALSE));
  }
  if (CopySound()) {
    ASSERT_TRUE(CopyFileA((dist + "\\snap.wav").c_str(), DefaultSound().c_str(), FALSE));
  }
}

void KuvellaTest::TearDown() {
  // Every Kuvella started through the fixture is ended before its folder is removed.
  for (auto& k : started_) k->End();
  started_.clear();
  PumpMessages();
  if (!folder_.empty()) {
    // The image file stays locked for a moment after the process has ended.
    WaitUntil([&] {
      RemoveTree(folder_);
      return !DirectoryExists(folder_);
    }, Millis{3000});
  }
}

Kuvella& KuvellaTest::Start(const std::string& exe) {
  // The tray icons are taken before the start, so that the icon Kuvella adds can be told from the
  // others afterwards.
  iconsBefore_ = TrayIcons();
  started_.push_back(Kuvella::Start(exe));
  // The reference stays valid until TearDown clears started_.
  return *started_.back();
}

void RealHandTest::TearDown() {
  ReleaseTheHand();  // never leave a button or key held for the next test
  KuvellaTest::TearDown();
  // Dropping the WineProgram objects terminates the Notepads, and this happens after the Kuvellas
  // have ended.
  notepads_.clear();
}

HWND RealHandTest::OpenNotepad(const RECT& r) {
  notepads_.push_back(std::make_unique<WineProgram>("notepad.exe", "Notepad"));
  const HWND h = notepads_.back()->hwnd();
  // Unlike TestWindow, the requested rectangle is not checked here.
  SetWindowPos(h, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  return h;
}

::testing::AssertionResult RealHandTest::DragBorderAndHold(HWND h, LRESULT hit, const RECT& to) {
  const std::optional<POINT> grab = BorderPoint(h, hit);
  if (!grab) return ::testing::AssertionFailure() << "no sizing border " << hit << " found";
  const RECT r = RectOf(h);
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  // Moves whichever edge the handle grabs. With HTRIGHT, a right edge at 400 and to.right at 450,
  // dx is 50: the grab at x 399 goes through 424 to 449.
  const int dx = left ? to.left - r.left : to.right - r.right;
  const int dy = top ? to.top - r.top : to.bottom - r.bottom;
  const POINT end{grab->x + dx, grab->y + dy};
  const POINT mid{grab->x + dx / 2, grab->y + dy / 2};
  // The button is pressed and never released, so Kuvella sees a drag in progress; ReleaseTheHand
  // in TearDown lets it go.
  std::string steps = "mousemove " + At(*grab) + " sleep 0.1 mousedown 1 sleep 0.1";
  steps += " mousemove " + At(mid) + " sleep 0.05 mousemove " + At(end) + " sleep 0.05";
  if (!Xdo(steps)) return ::testing::AssertionFailure() << "xdotool did not finish";
  // The window must reach the full target rectangle within 3 seconds while the button is still
  // held.
  if (!WaitForRect(h, to, Millis{3000})) {
    std::ostringstream s;
    s << "the drag did not make the window ";
    PrintTo(to, &s);
    s << ": it is ";
    PrintTo(RectOf(h), &s);
    return ::testing::AssertionFailure() << s.str();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealHandTest::DragAndHold(HWND h, int left, int top) {
  const std::optional<POINT> grab = CaptionPoint(h);
  if (!grab) return ::testing::AssertionFailure() << "no caption found";
  const RECT r = RectOf(h);
  // Keeps the grab point's offset within the window. A window at (100,100) grabbed at (300,110)
  // and sent to (50,80) drags to (250,90) by way of (275,100).
  const POINT to{grab->x + left - r.left, grab->y + top - r.top};
  const POINT mid{(grab->x + to.x) / 2, (grab->y + to.y) / 2};
  std::string steps = "mousemove " + At(*grab) + " sleep 0.1 mousedown 1 sleep 0.1";
  steps += " mousemove " + At(mid) + " sleep 0.05 mousemove " + At(to) + " sleep 0.05";
  if (!Xdo(steps)) return ::testing::AssertionFailure() << "xdotool did not finish";
  // Only the top-left corner is compared, because moving by the caption keeps the size.
  if (!WaitUntil([&] { return RectOf(h).left == left && RectOf(h).top == top; })) {
    const RECT now = RectOf(h);
    return ::testing::AssertionFailure()
           << "the drag did not take the window to " << left << ", " << top << ": it is at "
           << now.left << ", " << now.top;
  }
  return ::testing::AssertionSuccess();
}

void KuvellaTest::CloseAndWait(Kuvella& k) {
  PostMessageA(k.Main(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(k.WaitExit()) << "WM_CLOSE did not end the program";
  // A normal close must end with exit code 0.
  EXPECT_EQ(0u, k.ExitCode());
}

namespace {
// What Kuvella asks before it judges a resting place, for a failure to say.
std::string HandState(HWND probe) {
  std::string s;
  // A negative GetAsyncKeyState means the key or button is down right now.
  if (GetAsyncKeyState(VK_LBUTTON) < 0) s += ", the left button is down";
  if (GetAsyncKeyState(VK_SHIFT) < 0) s += ", Shift is down";
  if (HWND fg = GetForegroundWindow(); fg != probe) {
    s += ", the probe is not the foreground window (a " + ClassOf(fg) + " of " +
         (ProcessOf(fg) == GetCurrentProcessId() ? std::string("this test") : "another process") + " is)";
  }
  return s;
}
}  // namespace

::testing::AssertionResult KuvellaTest::SnapsTo(TestWindow& probe, const RECT& from, const RECT& to) {
  probe.Place(from);
  // Success once the probe reaches the expected rectangle, which is the snapped one or the placed
  // one.
  if (WaitForRect(probe.hwnd(), to)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "placed at " << Describe(from) << ", expected "
                                       << Describe(to) << ", but it is at "
                                       << Describe(probe.Rect()) << HandState(probe.hwnd());
}

::testing::AssertionResult KuvellaTest::StaysPut(TestWindow& probe, const RECT& at) {
  probe.Place(at);
  // Success only if nothing moves the probe throughout the StaysAt period.
  if (StaysAt(probe.hwnd(), at)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "placed at " << Describe(at) << ", it was moved to "
                                       << Describe(probe.Rect());
}

// ---- Snap latency ----------------------------------------------------------------------------

ReleaseWatch::ReleaseWatch(HWND h, const RECT& target) : h_(h), target_(target) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  frequency_ = f.QuadPart;
  // The thread starts at once with this object, so the object must outlive it, and the destructor
  // waits for the thread to end.
  thread_ = CreateThread(nullptr, 0, &ReleaseWatch::Run, this, 0, nullptr);
  if (!thread_) Fail("cannot start the watching thread");
  // A thread that looks often, so that a 10 ms tick is not blurred by its own sleeps.
  SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
}

ReleaseWatch::~ReleaseWatch() {
  // Tells the thread to stop, waits up to kDeadline for it to end, and closes the handle.
  InterlockedExchange(&stop_, 1);
  WaitForSingleObject(thread_, static_cast<DWORD>(kDeadline.count()));
  CloseHandle(thread_);
}

DWORD WINAPI ReleaseWatch::Run(void* self) {
  auto& w = *static_cast<ReleaseWatch*>(self);
  // An interlocked compare with equal values reads the flag atomically without changing it.
  while (InterlockedCompareExchange(&w.stop_, 0, 0) == 0) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const bool down = GetAsyncKeyState(VK_LBUTTON) < 0;
    if (down) InterlockedExchange(&w.sawDown_, 1);
    // The release time is the first sample that finds the button up after any sample found it
    // down, so a button that was never pressed records no release.
    if (w.released_ == 0 && !down && w.sawDown_) w.released_ = now.QuadPart;
    // After the release the window is polled until it has exactly the target rectangle; the
    // arrival is stamped and the thread ends.
    if (w.released_ != 0 && w.arrived_ == 0) {
      RECT r{};
      GetWindowRect(w.h_, &r);
      if (r == w.target_) {
        QueryPerformanceCounter(&now);
        w.arrived_ = now.QuadPart;
        return 0;
      }
    }
    // Sleeps the shortest possible time between samples.
    Sleep(1);
  }
  return 0;
}

std::optional<double> ReleaseWatch::Latency(Millis deadline) {
  // The thread has ended only if the window arrived or a stop was asked for, so both stamps are
  // checked as well.
  const bool done = WaitForSingleObject(thread_, deadline.count()) == WAIT_OBJECT_0;
  if (!done || released_ == 0 || arrived_ == 0) return std::nullopt;
  // Counter ticks turned into milliseconds: a difference of 150000 at a frequency of 10000000
  // gives 15 ms.
  return static_cast<double>(arrived_ - released_) * 1000.0 / static_cast<double>(frequency_);
}

std::string ReleaseWatch::Describe() const {
  // The messages follow the order of the watch: first the press, then the release, then the
  // arrival.
  if (!sawDown_) return "the button was never seen held";
  if (released_ == 0) return "the button was never seen let go";
  std::string hand;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) hand += ", the left button is down";
  if (GetForegroundWindow() != h_) hand += ", the window is not the foreground window";
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GUI_INMOVESIZE means the window's thread is still inside a move or size loop.
  if (GetGUIThreadInfo(GetWindowThreadProcessId(h_, nullptr), &info) && (info.flags & GUI_INMOVESIZE)) {
    hand += ", its thread is still in its move/size loop";
  }
  return "the window never reached " + e2e::Describe(target_) + " after the release; it is at " +
         e2e::Describe(RectOf(h_)) + hand;
}

}  // namespace e2e

namespace e2e {

std::optional<POINT> BorderPoint(HWND h, LRESULT hit) {
  const RECT r = RectOf(h);
  // Each hit-test code decides which edges the search starts from: a side code gives one edge, a
  // corner code gives two.
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  // From the outermost pixel inwards; a corner along its diagonal.
  for (int in = 0; in < 12; ++in) {
    // Steps inward for up to 12 pixels. For HTBOTTOMRIGHT on (0,0)-(400,300) it tries (399,299),
    // (398,298) and so on, while a side code keeps the other axis at the middle.
    const int x = left ? r.left + in : right ? r.right - 1 - in : (r.left + r.right) / 2;
    const int y = top ? r.top + in : bottom ? r.bottom - 1 - in : (r.top + r.bottom) / 2;
    if (SendTo(h, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit) return POINT{x, y};
  }
  return std::nullopt;
}

void ReleaseTheHand() {
  // Lets go of the left button and Shift through xdotool, then moves the pointer to 1200, 1000.
  Xdo("mouseup 1 keyup shift mousemove 1200 1000");
  INPUT up[2]{};
  up[0].type = INPUT_MOUSE;
  up[0].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  up[1].type = INPUT_KEYBOARD;
  up[1].ki.wVk = VK_SHIFT;
  up[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // If Windows still sees the button or Shift down, both are released again with SendInput.
  if (GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_SHIFT) < 0) SendInput(2, up, sizeof(INPUT));
}

}  // namespace e2e
