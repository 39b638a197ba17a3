/*
 * Implements the hidden application window and the program's message loop. The constructor
 * registers a Unicode class and creates a zero-size window, passing this so that WndProc can find
 * the object through GWLP_USERDATA; the destructor clears that pointer before destroying the
 * window. Run pumps messages and lets preTranslate take each one first. Terminate and
 * AfterModalLoop together keep a quit from being lost to a modal loop, and error boxes are owned
 * by the active window.
 */
#include "Application.h"

#include "Errors.h"
#include "TextRules.h"
#include "WideText.h"

namespace kuvella {

namespace {
// A Unicode window: its title, the taskbar button's text, is one of Kuvella's own texts.
constexpr wchar_t kAppClass[] = L"TApplication";
}

TApplication::TApplication(HINSTANCE instance) : instance_(instance) {
  // Zero width and height with LR_DEFAULTSIZE load the icon at the system's default icon size.
  icon_.reset(static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
  WNDCLASSW wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hIcon = icon_.get();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kAppClass;
  RegisterClassW(&wc);
  // Zero size at the screen's centre: a window whose only job is the taskbar button.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  // Messages that arrive before WM_NCCREATE find no object and go straight to DefWindowProcW.
  handle_.reset(CreateWindowExW(0, kAppClass, L"", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS |
                                WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0, nullptr, nullptr,
                                instance, this));
}

TApplication::~TApplication() {
  // Clearing the pointer first makes messages sent during destruction find no object.
  if (handle_) SetWindowLongPtrW(handle_.get(), GWLP_USERDATA, 0);
  handle_.reset();
}

void TApplication::SetTitle(const char* title) {
  title_ = title;
  // The title is kept in its code page 932 form for the error box's caption, while the window gets
  // the wide conversion.
  SetWindowTextW(handle_.get(), WideFrom932(title).c_str());
}

void TApplication::ShowTaskbarButton(bool show) {
  // SW_SHOWNOACTIVATE shows the taskbar button without taking focus from the user's window.
  ShowWindow(handle_.get(), show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

int TApplication::Run() {
  MSG msg{};
  // GetMessageA returns 0 on WM_QUIT and -1 on failure, and both end the loop.
  while (!terminated_ && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (preTranslate && preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // After Terminate the exit code is 0; otherwise it is the WM_QUIT's wParam.
  return terminated_ ? 0 : static_cast<int>(msg.wParam);
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::AfterModalLoop() const {
  if (terminated_) PostQuitMessage(0);
}

void TApplication::ShowException(const std::exception& e) {
  if (const auto* own = dynamic_cast<const EKuvellaError*>(&e)) {
    ShowExceptionMessage(own->Shown());
  } else {
    ShowExceptionMessage(WideFromAnsi(e.what()));  // the runtime's messages
  }
}

void TApplication::ShowExceptionMessage(const std::wstring& message) {
  const std::wstring text = ErrorBoxText(message);
  HWND owner = GetActiveWindow();
  if (!owner) owner = handle_.get();
  MessageBoxW(owner, text.c_str(), WideFrom932(title_).c_str(), MB_OK | MB_ICONSTOP);
  // The message box runs its own loop, which may have taken a quit posted meanwhile.
  AfterModalLoop();
}

LRESULT CALLBACK TApplication::WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
        reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  }
  auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  switch (msg) {
    case WM_CLOSE:
      // A close from the taskbar button closes the main window.
      if (self && self->onCloseRequest) self->Guard([self] { self->onCloseRequest(); });
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of SC_ values, so they are masked off before comparing.
      if ((wp & 0xFFF0) == SC_CLOSE) {
        // Returning 0 keeps DefWindowProcW from destroying the window, so only the WM_CLOSE
        // handling above decides what a close does.
        SendMessageW(h, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace kuvella
