#pragma once
// The main window (which is also the settings window), its handlers, and the state every
// handler shares.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Application.h"
#include "Handles.h"
#include "HotKey.h"
#include "Layout.h"
#include "LogOnEntry.h"
#include "LevelRules.h"
#include "MoreSettings.h"
#include "Pace.h"
#include "PopupMenu.h"
#include "Program.h"
#include "ProgramsLeftAlone.h"
#include "SettingsControls.h"
#include "SettingsKeys.h"
#include "SettingsPage2.h"
#include "SnapCycle.h"
#include "SystemSound.h"
#include "Timer.h"
#include "TrayIcon.h"
#include "Win32Desktop.h"
#include "WinList.h"

namespace kuvella {

class TfrmMain;

namespace untMain {
extern TfrmMain* frmMain;
extern std::unique_ptr<TStringList> WindowList;
extern std::int32_t MagneticLevel;
extern std::string SoundFile;
extern bool SoundEnable;
extern bool SnapActive;
extern TNotifyIconData TrayIconActive;
extern TNotifyIconData TrayIconPaused;
extern Point LastTopLeft;
extern bool RestChecked;
// Every setting after the first four, with its key table (MoreSettings.h).
extern TMoreSettings MoreSettings;
extern TResting LastSeen;
extern TResting LastRested;
// The values the module starts with; tests that create more than one main window use it.
void ResetModuleState();
}  // namespace untMain

// The main window's class: a later start of Kuvella finds the running one by it.
inline constexpr char kMainClass[] = "TfrmMain";

constexpr UINT kAdjusterTimerId = 1;
constexpr UINT kSearcherTimerId = 2;
// The adjuster starts at the slow pace; the engine's pace moves it from tick to tick.
constexpr UINT kAdjusterInterval = kSlowAdjusterInterval;
constexpr UINT kSearcherInterval = 5000;
constexpr int kPauseHotKeyId = 1;

// The main window is also what the snapping engine asks for the program's part: the
// adjuster's interval, the file test and the sound.
class TfrmMain final : public Program {
 public:
  TfrmMain(TApplication& app, TrayPort& tray);
  ~TfrmMain() override;
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  HWND Handle() const { return hwnd_; }
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
  bool Visible() const { return IsWindowVisible(hwnd_) != 0; }

  // Handlers.
  void tmrWindowAdjusterTimer();
  void tmrWindowSearcherTimer();
  void FormCreate();
  void FormDestroy();
  void FormClose();
  void btnCancelClick();
  void Exit1Click();
  void btnOKClick();
  void N1Click();
  void FormShow();
  void btnUpdateClick();
  void chkEnableClick();
  void edtLeftChange();
  void edtLeftExit();
  void FormKeyDown(WORD key);
  void Button1Click();
  void chkSoundClick();
  void edtSoundChange();
  void PopupMenu1Change();
  void PopupMenu1Popup();
  void LeaveAlone1Click();
  void About1Click();
  void tabSettingsChange();
  void WMTrayNotify(LPARAM lParam);
  void SetupTrayIcons();
  void SetSnapActive(bool Value);

  // The pause key of the settings (MoreSettings.PauseKey), held from now on; none when empty.
  // False when another program holds it: Kuvella then runs without it.
  bool HoldPauseKey();
  bool PauseKeyTaken() const { return pauseKeyTaken_; }
  // The words that say the pause key is held by another program.
  std::wstring PauseKeyTakenText() const;

  // Called as the program ends, once its settings are written (maybe more than once): from
  // then on a new start of Kuvella may run.
  std::function<void()> OnClosing;

  void Close();  // closing the main window ends the program
  void Show();
  void Hide();
  // Shows a page of the settings window, as a click on its tab does.
  void ShowPage(layout::Page page);

  TTimer& tmrWindowAdjuster() { return *tmrWindowAdjuster_; }
  TTimer& tmrWindowSearcher() { return *tmrWindowSearcher_; }
  const TPace& Pace() const { return pace_; }
  TPopupMenu& PopupMenu1() { return *PopupMenu1_; }
  TMenuItem& About1() { return *About1_; }
  TMenuItem& LeaveAlone1() { return *LeaveAlone1_; }
  HICON PausedIcon() const { return Image1_.get(); }
  int Dpi() const { return controls_.Dpi(); }

  // Program.
  void setAdjusterInterval(unsigned milliseconds) override;
  bool fileExists(const std::string& path) override;
  void playSound(const std::string& path) override;

  // The settings window's own key handling, ahead of dispatch. True when the message was used.
  bool PreTranslate(MSG& msg) { return keys_ && keys_->PreTranslate(msg); }

 private:
  static LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Message(UINT msg, WPARAM wp, LPARAM lp);
  void CreateComponents();
  void Command(int id, int code);
  void SetChecked(int id, bool value);
  void SetLevelPosition(std::int16_t value);
  std::int16_t ReadLevelPosition();
  void DisableUpdate();
  void ShowPauseKeyNote();
  void SessionEnd();
  void StopTimers();
  void BeginEnd();
  void WriteSettings();

  TApplication& app_;
  TTrayIcon tray_;
  HWND hwnd_ = nullptr;
  Win32Desktop desktop_;
  SystemSound sound_;
  std::unique_ptr<TTimer> tmrWindowAdjuster_;
  std::unique_ptr<TTimer> tmrWindowSearcher_;
  TPace pace_;  // how fast the adjuster runs, and why
  std::unique_ptr<TPopupMenu> PopupMenu1_;
  TMenuItem* N1_ = nullptr;
  TMenuItem* LeaveAlone1_ = nullptr;
  TMenuItem* About1_ = nullptr;
  TMenuItem* N2_ = nullptr;
  TMenuItem* Exit1_ = nullptr;
  UniqueIcon Image1_;
  UniqueBrush btnFace_;
  TSettingsControls controls_;
  std::unique_ptr<TSettingsKeys> keys_;
  std::unique_ptr<TSettingsPage2> page2_;
  TProgramsLeftAlone programs_;
  std::string offered_;  // the program the menu's entry names at this opening
  std::unique_ptr<THotKey> pauseKey_;
  bool pauseKeyTaken_ = false;
  UINT showRequest_ = 0;  // a later start of Kuvella asks for the settings window
  TLogOnEntry logOn_;  // the start at log-on, of this very kuvella.exe
  TLevelPosition level_;
  std::string lastWaveFile_;  // the file last confirmed in the browse dialog
  UINT taskbarCreated_ = 0;
  bool loaded_ = false;
  bool closing_ = false;
  unsigned snapSwitches_ = 0;  // counts SetSnapActive calls, to see one overtaken by another
};

}  // namespace kuvella
