/*
 * Creates plain windows of a class registered once per process, and reads back what the window
 * system holds for a window: its class name, its caption, a message box's text and its count of
 * visible buttons. The searches run through EnumThreadWindows and EnumChildWindows, with their
 * state passed by address as the LPARAM; each callback stops or continues the walk by its return
 * value. WaitForTick pumps only WM_TIMER messages for one window until the wanted id arrives or
 * the time runs out.
 */
#include "WindowKit.h"

#include <cstring>
#include <iterator>

namespace testkit {

namespace {

constexpr char kTestWindowClass[] = "KuvellaTestWindow";

// Every message goes to the default procedure, so the test windows behave as plain frames with no
// behaviour of their own.
LRESULT CALLBACK TestWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(h, msg, wp, lp);
}

void RegisterTestWindowClass() {
  // A function-local static is set up once per process, thread-safely, so later calls skip
  // registration. If registration fails, nothing retries it, and each later CreateWindowExA fails
  // and returns nullptr.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The system colour index plus one is the Win32 form for asking for a system colour as the
    // background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kTestWindowClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

// State for FindVisibleOfClass: the class sought, and the first match, which stays nullptr when
// none is found.
struct FindClassOnThread {
  const char* cls;
  HWND found;
};

BOOL CALLBACK FindVisibleOfClass(HWND h, LPARAM param) {
  auto* find = reinterpret_cast<FindClassOnThread*>(param);
  if (ClassOf(h) == find->cls && IsWindowVisible(h)) {
    find->found = h;
    // Returning FALSE stops the enumeration, so the first visible match in the thread's order
    // wins.
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CountButton(HWND h, LPARAM param) {
  // The class name is compared without regard to case. EnumChildWindows also visits grandchildren,
  // so nested buttons count too.
  if (_stricmp(ClassOf(h).c_str(), "Button") == 0 && IsWindowVisible(h)) {
    ++*reinterpret_cast<int*>(param);
  }
  return TRUE;
}

}  // namespace

HWND CreateTestWindow(const char* title, const RECT& r, DWORD style, DWORD exStyle, HWND parent,
                      HMENU menu) {
  RegisterTestWindowClass();
  // CreateWindowExA takes a width and a height, so they are derived from the rectangle; for
  // example, left 40 and right 240 give a width of 200.
  return CreateWindowExA(exStyle, kTestWindowClass, title, style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, menu, GetModuleHandleA(nullptr), nullptr);
}

std::string ClassOf(HWND h) {
  char name[256] = {};
  // Names longer than 255 characters are cut. On failure the zeroed buffer gives an empty string.
  GetClassNameA(h, name, sizeof name);
  return name;
}

HWND VisibleWindowOfClass(DWORD thread, const char* cls) {
  FindClassOnThread find{cls, nullptr};
  EnumThreadWindows(thread, FindVisibleOfClass, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

std::wstring WideCaptionOf(HWND h) {
  wchar_t text[1024] = {};
  // Captions longer than 1023 code units are cut to fit the buffer and its terminator.
  GetWindowTextW(h, text, static_cast<int>(std::size(text)));
  return text;
}

bool WaitForTick(HWND owner, UINT_PTR id, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  MSG msg;
  // The unsigned subtraction stays correct when GetTickCount wraps around.
  while (GetTickCount() - start < timeoutMs) {
    // Only WM_TIMER messages for the owner are removed; ticks with other ids are taken off the
    // queue and lost.
    while (PeekMessageA(&msg, owner, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      if (msg.wParam == id) return true;
    }
    // Sleeps at most 10 ms, or until a timer message is queued, so the deadline is checked again
    // at least that often.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
  }
  return false;
}


bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  // Share mode 0 opens the file exclusively; CREATE_ALWAYS truncates an existing file.
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  // A short write counts as a failure, even when WriteFile itself succeeded.
  return ok && written == bytes.size();
}

std::string MessageBoxText(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);
  // A window without that child, or a null handle, gives an empty string.
  if (!text) return {};
  char buffer[2048] = {};
  GetWindowTextA(text, buffer, sizeof buffer);
  return buffer;
}

std::wstring MessageBoxWideText(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);
  return text ? WideCaptionOf(text) : std::wstring();
}

int MessageBoxButtons(HWND box) {
  int buttons = 0;
  EnumChildWindows(box, CountButton, reinterpret_cast<LPARAM>(&buttons));
  return buttons;
}

}  // namespace testkit
