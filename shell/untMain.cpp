// The program's handlers and the state they share: start and close, the two timers, the tray
// switch and menu, and the settings window's events. The settings window's construction, its
// keyboard and the tray calls live in files of their own.
#include "untMain.h"

#include <commctrl.h>
#include <shellapi.h>

#include <optional>

#include "Errors.h"
#include "ExePaths.h"
#include "IniFile.h"
#include "KeyText.h"
#include "Layout.h"
#include "LeaveAlone.h"
#include "SingleInstance.h"
#include "TextRules.h"
#include "Texts.h"
#include "WideText.h"
#include "WinUtil.h"

namespace kuvella {

namespace untMain {
TfrmMain* frmMain = nullptr;
std::unique_ptr<TStringList> WindowList;
std::int32_t MagneticLevel = 0;
std::string SoundFile;
bool SoundEnable = true;
bool SnapActive = false;
TNotifyIconData TrayIconActive{};
TNotifyIconData TrayIconPaused{};
Point LastTopLeft{0, 0};
bool RestChecked = true;
TMoreSettings MoreSettings{};
TResting LastSeen{};
TResting LastRested{};

void ResetModuleState() {
  frmMain = nullptr;
  WindowList.reset();
  MagneticLevel = 0;
  SoundFile.clear();
  SoundEnable = true;
  SnapActive = false;
  TrayIconActive = {};
  TrayIconPaused = {};
  LastTopLeft = {0, 0};
  RestChecked = true;
  MoreSettings = {};
  LastSeen = {};
  LastRested = {};
}
}  // namespace untMain

using namespace untMain;
using namespace layout;

// The key words' modifier bits are the ones RegisterHotKey takes.
static_assert(kModAlt == MOD_ALT && kModCtrl == MOD_CONTROL && kModShift == MOD_SHIFT &&
              kModWin == MOD_WIN);

TfrmMain::TfrmMain(TApplication& app, TrayPort& tray)
    : app_(app), tray_(tray),
      logOn_(ModuleFileNameWide()),
      level_(static_cast<std::int16_t>(kLevelAtLoad)) {
  frmMain = this;
  WNDCLASSA wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = app.instance();
  wc.hIcon = app.Icon();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kMainClass;
  RegisterClassA(&wc);
  taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
  showRequest_ = ShowSettingsRequest();

  RECT r{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&r, kWindowStyle, FALSE, kWindowExStyle);
  // Owned by the application window: no taskbar button of its own.
  CreateWindowExA(kWindowExStyle, kMainClass, texts::kMainCaption, kWindowStyle, kLeft, kTop,
                  r.right - r.left, r.bottom - r.top, app.Handle(), nullptr, app.instance(), this);
  CreateComponents();
  loaded_ = true;
  PopupMenu1Change();
  // An error in FormCreate is shown; the window still becomes the main window.
  app_.Guard([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  // The window and its controls first forget this object, so that the messages destroying
  // them send reach no handler of an object half taken apart.
  if (hwnd_) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  if (frmMain == this) frmMain = nullptr;
  keys_.reset();
  pauseKey_.reset();
  FormDestroy();
  tmrWindowAdjuster_.reset();
  tmrWindowSearcher_.reset();
  PopupMenu1_.reset();
  if (hwnd_) DestroyWindow(hwnd_);
}

void TfrmMain::CreateComponents() {
  HINSTANCE inst = app_.instance();
  btnFace_.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  controls_.Create(hwnd_, inst);
  keys_ = std::make_unique<TSettingsKeys>(
      hwnd_, [this](int id) { app_.Guard([&] { Command(id, BN_CLICKED); }); },
      [this](Page page) { app_.Guard([&] { ShowPage(page); }); });
  keys_->WatchControls();
  page2_ = std::make_unique<TSettingsPage2>(
      hwnd_, [this] { EnableWindow(Control(idBtnUpdate), TRUE); },
      [this] { return programs_.VisiblePrograms(); });
  desktop_.SetLeftAloneTest(
      [this](HWND h) { return programs_.IsLeftAlone(h, MoreSettings.LeaveAlone); });

  Image1_.reset(static_cast<HICON>(LoadImageA(inst, "PAUSEDICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
  SendMessageA(Control(idImage1), STM_SETICON, reinterpret_cast<WPARAM>(Image1_.get()), 0);

  controls_.Layout(WindowDpi(hwnd_));
  pauseKey_ = std::make_unique<THotKey>(hwnd_, kPauseHotKeyId);

  tmrWindowAdjuster_ = std::make_unique<TTimer>(hwnd_, kAdjusterTimerId, kAdjusterInterval, true);
  tmrWindowSearcher_ = std::make_unique<TTimer>(hwnd_, kSearcherTimerId, kSearcherInterval, true);

  PopupMenu1_ = std::make_unique<TPopupMenu>(app_);
  N1_ = &PopupMenu1_->Add(texts::Current().menuSettings, [this] { N1Click(); });
  LeaveAlone1_ =
      &PopupMenu1_->Add(texts::Current().menuLeaveAlone, [this] { LeaveAlone1Click(); });
  LeaveAlone1_->SetVisible(false);  // until an opening has a program to name
  About1_ = &PopupMenu1_->Add(texts::Current().menuAbout, [this] { About1Click(); });
  N2_ = &PopupMenu1_->Add("-", nullptr);
  Exit1_ = &PopupMenu1_->Add(texts::Current().menuExit, [this] { Exit1Click(); });
  PopupMenu1_->OnPopup = [this] { PopupMenu1Popup(); };
  PopupMenu1_->OnChange = [this] { PopupMenu1Change(); };
}

// ---- Module-level flow -------------------------------------------------------------------

void TfrmMain::FormCreate() {
  WindowList = std::make_unique<TStringList>();
  SetupTrayIcons();
  {
    const TIniFile ini(SettingsFilePath());
    MagneticLevel = ini.ReadInteger(texts::kIniSection, texts::kKeyLevel, 8);
    SoundFile = ini.ReadString(texts::kIniSection, texts::kKeySoundFile, "");
    SoundEnable = ini.ReadBool(texts::kIniSection, texts::kKeySoundEnable, true);
    MoreSettings = ReadMoreSettings(
        [&](const char* key) { return ini.ReadString(texts::kIniSection, key, ""); });
    MoreSettings.LeaveAlone =
        ReadLeaveAloneSection(ini.ReadSection(kLeaveAloneSection), IsAnsiLeadByte);
    if (SoundFile.empty()) SoundFile = ModuleDirectory() + texts::kDefaultSound;
    SnapActive = true;
  }
  // The key is held before the heart shows, so that a press as soon as the heart is there works.
  const bool keyHeld = HoldPauseKey();
  SetSnapActive(SnapActive);
  tmrWindowSearcherTimer();
  // A key another program holds is told once, from the heart; Kuvella runs on without it.
  if (!keyHeld) tray_.Balloon(hwnd_, WideFrom932(texts::kAppTitle), PauseKeyTakenText());
}

bool TfrmMain::HoldPauseKey() {
  const std::optional<TKeyChord> chord = ParseKeyText(MoreSettings.PauseKey);
  if (!chord) {
    pauseKey_->Clear();
    pauseKeyTaken_ = false;
  } else {
    pauseKeyTaken_ = !pauseKey_->Set(chord->modifiers, chord->key);
  }
  return !pauseKeyTaken_;
}

std::wstring TfrmMain::PauseKeyTakenText() const {
  const texts::Table& t = texts::Current();
  return WideFrom932(t.keyTakenHead) + WideFromAnsi(NormalKeyText(MoreSettings.PauseKey)) +
         WideFrom932(t.keyTakenTail);
}

void TfrmMain::FormDestroy() { WindowList.reset(); }

void TfrmMain::tmrWindowSearcherTimer() {
  if (!WindowList) return;
  RefreshWindowList(*WindowList, desktop_);
}

void TfrmMain::tmrWindowAdjusterTimer() {
  static const TStringList empty;
  TRestState state{LastTopLeft, RestChecked, LastSeen, LastRested};
  // The rest state is kept even when something in the tick raises.
  struct KeepState {
    TRestState& s;
    ~KeepState() {
      LastTopLeft = s.LastTopLeft;
      RestChecked = s.RestChecked;
      LastSeen = s.Seen;
      LastRested = s.Rested;
    }
  } keep{state};
  TSnapSettings settings{MagneticLevel, SoundEnable, SoundFile};
  settings.SnapResize = MoreSettings.SnapResize;
  settings.SnapCovered = MoreSettings.SnapCovered;
  settings.ResizeTogether = MoreSettings.ResizeTogether;
  settings.WindowGap = MoreSettings.WindowGap;
  settings.ScreenGap = MoreSettings.ScreenGap;
  AdjusterTick(state, pace_, GetTickCount(), settings, WindowList ? *WindowList : empty,
               desktop_, *this);
  // The tick asked for the foreground window first thing; only its number is kept here, and
  // the menu asks its program's name when it opens.
  programs_.SawForeground(desktop_.LastForeground());
}

void TfrmMain::setAdjusterInterval(unsigned milliseconds) {
  tmrWindowAdjuster_->SetInterval(milliseconds);
}

bool TfrmMain::fileExists(const std::string& path) { return FileExistsA(path); }

void TfrmMain::playSound(const std::string& path) { sound_.Play(path); }

void TfrmMain::SetupTrayIcons() {
  FillTrayRecord(TrayIconActive, hwnd_, app_.Icon(), texts::Current().tipActive);
  FillTrayRecord(TrayIconPaused, hwnd_, Image1_.get(), texts::Current().tipPaused);
  tray_.Add(TrayIconActive);
}

void TfrmMain::SetSnapActive(bool Value) {
  SnapActive = Value;
  // The tray call, the window walk and the move all wait on other processes, and a tray click
  // can be delivered inside any of them. A switch made meanwhile has run to its end, so it
  // has the last word: this one stops there rather than set the timers from a stale Value.
  const unsigned switchNo = ++snapSwitches_;
  const auto overtaken = [&] { return switchNo != snapSwitches_; };
  if (Value) {
    tray_.Show(TrayIconActive);
    if (overtaken()) return;
    tmrWindowSearcherTimer();
    if (overtaken()) return;
    tmrWindowAdjusterTimer();
    if (overtaken()) return;
  } else {
    tray_.Show(TrayIconPaused);
    if (overtaken()) return;
  }
  tmrWindowSearcher_->SetEnabled(Value);
  tmrWindowAdjuster_->SetEnabled(Value);
}

void TfrmMain::WMTrayNotify(LPARAM lParam) {
  // A click that reaches a program on its way out (inside its error box, say) neither opens
  // the menu nor starts the timers again.
  if (closing_) return;
  POINT p{};
  GetCursorPos(&p);
  if (lParam == WM_RBUTTONUP) {
    programs_.SawForeground(GetForegroundWindow());
    PopupMenu1_->Popup(p.x, p.y);
  }
  if (lParam == WM_LBUTTONUP) SetSnapActive(!SnapActive);
}

void TfrmMain::WriteSettings() {
  const TIniFile ini(SettingsFilePath());
  ini.WriteInteger(texts::kIniSection, texts::kKeyLevel, MagneticLevel);
  ini.WriteString(texts::kIniSection, texts::kKeySoundFile, SoundFile);
  ini.WriteBool(texts::kIniSection, texts::kKeySoundEnable, SoundEnable);
  for (const auto& [key, text] : MoreSettingsText(MoreSettings)) {
    ini.WriteString(texts::kIniSection, key, text);
  }
  ini.WriteSectionLines(kLeaveAloneSection,
                        LeaveAloneSectionLines(MoreSettings.LeaveAlone, IsAnsiLeadByte));
}

void TfrmMain::FormClose() {
  tray_.Remove(TrayIconActive, TrayIconPaused);
  WriteSettings();
}

void TfrmMain::StopTimers() {
  // No tick or refresh while the program ends, not even inside an error box's modal loop.
  tmrWindowAdjuster_->SetEnabled(false);
  tmrWindowSearcher_->SetEnabled(false);
}

void TfrmMain::BeginEnd() {
  closing_ = true;
  StopTimers();
  // The tray menu's loop would keep the program waiting on a menu that leads nowhere.
  EndMenu();
  // A Kuvella started from now on may take the key at once.
  pauseKey_->Clear();
}

void TfrmMain::Close() {
  // A second request while the first is under way ends the program now: the first one's
  // quit may have been dropped by a modal loop, and its icon is already gone.
  if (closing_) {
    app_.Terminate();
    return;
  }
  BeginEnd();
  // A settings file that cannot be written is reported, and the program still ends: with
  // its icon gone it could not be reached any more. Once the settings are written, or not,
  // a new start may run and read them, even while this one still shows its box.
  app_.Guard([this] {
    try {
      FormClose();
    } catch (...) {
      if (OnClosing) OnClosing();
      throw;
    }
  });
  if (OnClosing) OnClosing();
  app_.Terminate();
}

void TfrmMain::SessionEnd() {
  if (closing_) return;
  BeginEnd();
  tray_.Remove(TrayIconActive, TrayIconPaused);
  // No error box while Windows ends: it would hold up the log-off.
  try {
    WriteSettings();
  } catch (const std::exception&) {
  }
  if (OnClosing) OnClosing();
}

// ---- Tray menu -----------------------------------------------------------------------------

void TfrmMain::PopupMenu1Change() {
  About1_->SetEnabled(FileExistsA(ModuleDirectory() + texts::kReadme));
}

void TfrmMain::PopupMenu1Popup() {
  // The program the user was working in, unless it is left alone already (or could not be).
  offered_ = programs_.ForegroundProgram();
  const bool offer = !offered_.empty() &&
                     ProblemWithName(offered_, IsAnsiLeadByte) == NameProblem::None &&
                     !programs_.Listed(offered_, MoreSettings.LeaveAlone);
  LeaveAlone1_->SetVisible(offer);
  if (!offer) return;
  // Kuvella's text from 932, the name from the system's code page; a "&" in it marks no key.
  const auto [before, after] = AroundName(texts::Current().menuLeaveAlone);
  LeaveAlone1_->SetWideCaption(WideFrom932(before) + WideFromAnsi(MenuName(offered_)) +
                               WideFrom932(after));
}

void TfrmMain::LeaveAlone1Click() {
  if (!AddLeaveAlone(MoreSettings.LeaveAlone, offered_, IsAnsiLeadByte)) return;
  // A settings window that shows the list shows the program there too, so that its OK keeps it.
  if (Visible()) page2_->Added(offered_);
}

void TfrmMain::N1Click() { Show(); }

void TfrmMain::About1Click() {
  const std::string readme = ModuleDirectory() + texts::kReadme;
  const auto opened =
      reinterpret_cast<INT_PTR>(ShellExecuteA(hwnd_, "OPEN", readme.c_str(), "", "", SW_SHOW));
  // No program for .txt files (a fresh Wine prefix, a trimmed Windows): Notepad still reads it.
  if (opened > 32 || OpenInSystemNotepad(readme)) return;
  const char* tail = texts::Current().errOpenTail;
  throw EKuvellaError(readme + tail, WideFromAnsi(readme) + WideFrom932(tail));
}

void TfrmMain::Exit1Click() { Close(); }

// ---- Settings window -----------------------------------------------------------------------

void TfrmMain::Show() {
  if (!Visible()) {
    FormShow();
    ShowWindow(hwnd_, SW_SHOW);
    app_.ShowTaskbarButton(true);
  }
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TfrmMain::Hide() {
  ShowWindow(hwnd_, SW_HIDE);
  app_.ShowTaskbarButton(false);
}

void TfrmMain::ShowPage(Page page) {
  HWND focus = GetFocus();
  controls_.ShowPage(page);
  keys_->PageShown(focus);
}

void TfrmMain::tabSettingsChange() {
  const LRESULT i = SendMessageW(Control(idTabSettings), TCM_GETCURSEL, 0, 0);
  if (i >= 0 && static_cast<std::size_t>(i) < std::size(kPages)) ShowPage(kPages[i]);
}

void TfrmMain::FormShow() {
  SetLevelPosition(LowSigned16(MagneticLevel));
  SetChecked(idChkEnable, SnapActive);
  // The second page shows the settings as they are: nothing there is left unapplied.
  page2_->Fill(MoreSettings);
  ShowPauseKeyNote();
  page2_->FillLogOn(logOn_);
  DisableUpdate();
  SetChecked(idChkSound, SoundEnable);
  SetWindowTextIfChanged(Control(idEdtSound), SoundFile);
}

void TfrmMain::btnUpdateClick() {
  MagneticLevel = ReadLevelPosition();  // sign-extended from 16 bits
  // Before the switch below, whose snap tick then sees them.
  page2_->Apply(MoreSettings);
  SetSnapActive(IsChecked(Control(idChkEnable)));
  SoundFile = WindowTextOf(Control(idEdtSound));
  SoundEnable = IsChecked(Control(idChkSound));
  // The pause key works at once, the old one no longer; the control shows what was applied.
  HoldPauseKey();
  page2_->FillPauseKey(MoreSettings.PauseKey);
  ShowPauseKeyNote();
  // Last: a registry that cannot be written leaves the rest applied, and the window open.
  page2_->ApplyLogOn(logOn_);
  DisableUpdate();
}

void TfrmMain::ShowPauseKeyNote() {
  page2_->ShowPauseKeyNote(pauseKeyTaken_ ? PauseKeyTakenText() : L"");
}

void TfrmMain::btnOKClick() {
  btnUpdateClick();
  Hide();
}

void TfrmMain::btnCancelClick() { Hide(); }

void TfrmMain::chkEnableClick() { EnableWindow(Control(idBtnUpdate), TRUE); }
void TfrmMain::chkSoundClick() { EnableWindow(Control(idBtnUpdate), TRUE); }
void TfrmMain::edtLeftChange() { EnableWindow(Control(idBtnUpdate), TRUE); }
void TfrmMain::edtSoundChange() { EnableWindow(Control(idBtnUpdate), TRUE); }

void TfrmMain::edtLeftExit() {
  const std::string text = WindowTextOf(Control(idEdtLeft));
  const std::optional<std::int32_t> value = ParseWholeNumber(text);
  if (!value) {
    // The box's text is data in the ANSI code page; the rest of the message is ours.
    const char* tail = texts::Current().errNotIntegerTail;
    throw EConvertError("'" + text + tail, L"'" + WideFromAnsi(text) + WideFrom932(tail));
  }
  SetLevelPosition(LowSigned16(*value));
}

void TfrmMain::FormKeyDown(WORD key) {
  if (key == VK_RETURN) btnOKClick();
  else if (key == VK_ESCAPE) Close();
}

void TfrmMain::Button1Click() {
  // The dialog shows our title and filter on every code page; the file it starts from and the
  // one it gives back are paths in the ANSI code page, as the ANSI calls have them.
  OpenFileRequest request;
  request.owner = app_.Handle();
  request.modalFor = hwnd_;
  request.title = WideFrom932(texts::Current().waveTitle);
  request.filter = WideFrom932(texts::Current().waveFilter);
  request.defaultExtension = WideFrom932(texts::kWaveDefExt);
  request.initialFile = WideFromAnsi(lastWaveFile_);
  const std::optional<std::wstring> file = AskOpenFileName(request);
  if (!file) return;
  const std::string chosen = AnsiFromWide(*file);
  // A path longer than the ANSI call's 260-byte buffer: that call would have refused it.
  if (chosen.size() >= MAX_PATH) return;
  lastWaveFile_ = chosen;
  SetWindowTextIfChanged(Control(idEdtSound), lastWaveFile_);
}

// ---- Control helpers ------------------------------------------------------------------------

// A check box set from code raises its click handler, as a click would.
void TfrmMain::SetChecked(int id, bool value) {
  if (IsChecked(Control(id)) == value) return;
  SetCheck(Control(id), value);
  Command(id, BN_CLICKED);
}

void TfrmMain::SetLevelPosition(std::int16_t value) {
  if (!level_.Set(value)) return;
  // The control clamps into 0..100 and rewrites the box, which raises edtLeftChange.
  SendMessageA(Control(idUpdMagneticLevel), UDM_SETPOS32, 0, value);
}

std::int16_t TfrmMain::ReadLevelPosition() {
  // Judged by the level rule: Wine's control, for one, takes an empty box for 0. The control
  // still re-reads the box, so that it stays in step with what it shows.
  BOOL failed = FALSE;
  SendMessageA(Control(idUpdMagneticLevel), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
  return level_.Read(WindowTextOf(Control(idEdtLeft)));
}

void TfrmMain::DisableUpdate() {
  HWND update = Control(idBtnUpdate);
  const bool hadFocus = GetFocus() == update;
  EnableWindow(update, FALSE);
  if (hadFocus) SetFocus(hwnd_);  // the window itself takes the focus
}

void TfrmMain::Command(int id, int code) {
  if (!loaded_) return;
  if (page2_->Command(id, code)) return;
  switch (id) {
    case idBtnOK: if (code == BN_CLICKED) btnOKClick(); break;
    case idBtnCancel: if (code == BN_CLICKED) btnCancelClick(); break;
    case idBtnUpdate: if (code == BN_CLICKED) btnUpdateClick(); break;
    case idButton1: if (code == BN_CLICKED) Button1Click(); break;
    case idChkEnable: if (code == BN_CLICKED) chkEnableClick(); break;
    case idChkSound: if (code == BN_CLICKED) chkSoundClick(); break;
    case idEdtLeft: if (code == EN_CHANGE) edtLeftChange(); break;
    case idEdtSound: if (code == EN_CHANGE) edtSoundChange(); break;
    default: break;
  }
}

// ---- Window procedures ----------------------------------------------------------------------

LRESULT CALLBACK TfrmMain::WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TfrmMain*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    self->hwnd_ = h;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TfrmMain*>(GetWindowLongPtrA(h, GWLP_USERDATA));
  if (!self) return DefWindowProcA(h, msg, wp, lp);
  LRESULT result = 0;
  bool handled = false;
  self->app_.Guard([&] {
    result = self->Message(msg, wp, lp);
    handled = true;
  });
  return handled ? result : 0;
}

LRESULT TfrmMain::Message(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
    // Explorer came back: the notification area is new and our icon is not in it. A program
    // on its way out stays out of it.
    if (closing_) return 0;
    tray_.Add(SnapActive ? TrayIconActive : TrayIconPaused);
    return 0;
  }
  if (msg == showRequest_ && showRequest_ != 0) {
    // Kuvella was started again: that start ends, and this one shows its settings, as the
    // menu's entry does. One on its way out says so, and the new start runs instead.
    if (closing_) return kInstanceClosing;
    N1Click();
    SetForegroundWindow(hwnd_);
    return kInstanceShowing;
  }
  switch (msg) {
    case kTrayCallbackMessage:
      WMTrayNotify(lp);
      return 0;
    case WM_HOTKEY:
      // The pause key does what a left click on the heart does.
      if (wp == kPauseHotKeyId) WMTrayNotify(WM_LBUTTONUP);
      return 0;
    case WM_TIMER:
      if (wp == kAdjusterTimerId) tmrWindowAdjusterTimer();
      else if (wp == kSearcherTimerId) tmrWindowSearcherTimer();
      return 0;
    case WM_COMMAND:
      if (lp != 0) Command(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lp);
      if (n->idFrom == static_cast<UINT_PTR>(idTabSettings) && n->code == TCN_SELCHANGE) {
        tabSettingsChange();
      }
      return 0;
    }
    case kLevelBoxLeftMessage:
      edtLeftExit();
      return 0;
    case WM_VSCROLL:
      // A spin step or an arrow key in the box: the copy follows the control.
      if (reinterpret_cast<HWND>(lp) == Control(idUpdMagneticLevel)) {
        level_.Stepped(static_cast<std::int16_t>(
            SendMessageA(Control(idUpdMagneticLevel), UDM_GETPOS32, 0, 0)));
        return 0;
      }
      break;
    case WM_KEYDOWN:
      // Only while the window itself has the focus: controls get their own keys.
      FormKeyDown(static_cast<WORD>(wp));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
        keys_->RestoreFocus();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(btnFace_.get());
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(lp) == Control(idMemo1)) {
        SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(btnFace_.get());
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp) {
        SessionEnd();
        app_.Terminate();
      }
      return 0;
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      controls_.Layout(HIWORD(wp));
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

}  // namespace kuvella
