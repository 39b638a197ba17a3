// Kuvella: makes top-level windows magnetic. The entry sets up the application object,
// creates the main window hidden, and runs the message loop until the main window closes.
#include <windows.h>

#include <memory>

#include "Application.h"
#include "ExePaths.h"
#include "IniFile.h"
#include "SingleInstance.h"
#include "SystemDll.h"
#include "TextRules.h"
#include "Texts.h"
#include "untMain.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  kuvella::RestrictDllSearchToSystem();
  // One Kuvella per session: a later start shows the running one's settings window and ends,
  // having written nothing and shown nothing of its own.
  kuvella::TSingleInstance oneKuvella(kuvella::kMainClass);
  if (!oneKuvella.First()) return 0;
  // Declared before the application object: the settings window's up-down needs it to the end.
  const kuvella::UniqueModule commonControls = kuvella::LoadCommonControls();

  // The language is chosen once, before any text is shown. The settings file can choose it;
  // Kuvella reads that key and never writes it.
  {
    namespace texts = kuvella::texts;
    const kuvella::TIniFile ini(kuvella::SettingsFilePath());
    const std::string language = ini.ReadString(texts::kIniSection, texts::kKeyLanguage, "");
    texts::Use(kuvella::SpeaksJapanese(language, GetUserDefaultUILanguage())
                   ? texts::Language::Japanese
                   : texts::Language::English);
  }

  kuvella::TApplication app(instance);
  ShowWindow(app.Handle(), SW_HIDE);  // no taskbar button until the settings window shows
  app.SetTitle(kuvella::texts::kAppTitle);

  kuvella::ShellTray tray;
  int exitCode = 0;
  try {
    auto form = std::make_unique<kuvella::TfrmMain>(app, tray);
    app.onCloseRequest = [&form] { form->Close(); };
    form->OnClosing = [&oneKuvella] { oneKuvella.Release(); };
    app.preTranslate = [&form](MSG& msg) { return form->PreTranslate(msg); };
    exitCode = app.Run();
    app.onCloseRequest = nullptr;
    app.preTranslate = nullptr;
  } catch (const std::exception& e) {
    app.ShowException(e);
    exitCode = 1;
  }
  return exitCode;
}
