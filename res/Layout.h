#pragma once
// The settings window's layout at 96 DPI, in client pixels, in creation order, which is
// also the Tab order (labels and the up-down are no tab stops).
#include <windows.h>

#include "Texts.h"

namespace kuvella::layout {

enum ControlId : int {
  idLabel1 = 100, idLabel2, idImage1, idLabel3, idEdtLeft, idUpdMagneticLevel, idBtnOK,
  idBtnCancel, idBtnUpdate, idChkEnable, idMemo1, idChkSound, idEdtSound, idButton1,
};

enum class Kind { Label, Image, Edit, UpDown, Button, CheckBox, Memo };

// One row of the layout table: one control of the settings window.
struct ControlRow {
  const char* name;
  Kind kind;
  int id;
  int left, top, width, height;
  const char* texts::Table::*text;  // the language's text; nullptr: none of its own
  const char* fixedText;            // nullptr: none; else what a data box holds at load
  bool tabStop;
};

using Txt = texts::Table;
inline constexpr ControlRow kControls[] = {
    {"Label1", Kind::Label, idLabel1, 12, 12, 48, 12, &Txt::label1, nullptr, false},
    {"Label2", Kind::Label, idLabel2, 124, 12, 145, 12, &Txt::label2, nullptr, false},
    {"Image1", Kind::Image, idImage1, 232, 40, 33, 29, nullptr, nullptr, false},
    {"Label3", Kind::Label, idLabel3, 8, 80, 66, 12, &Txt::label3, nullptr, false},
    {"edtLeft", Kind::Edit, idEdtLeft, 72, 8, 29, 20, nullptr, "16", true},
    {"updMagneticLevel", Kind::UpDown, idUpdMagneticLevel, 101, 8, 15, 20, nullptr, nullptr, false},
    {"btnOK", Kind::Button, idBtnOK, 100, 208, 77, 21, &Txt::btnOK, nullptr, true},
    {"btnCancel", Kind::Button, idBtnCancel, 268, 208, 93, 21, &Txt::btnCancel, nullptr, true},
    {"btnUpdate", Kind::Button, idBtnUpdate, 184, 208, 77, 21, &Txt::btnUpdate, nullptr, true},
    {"chkEnable", Kind::CheckBox, idChkEnable, 12, 36, 149, 13, &Txt::chkEnable, nullptr, true},
    {"Memo1", Kind::Memo, idMemo1, 8, 104, 353, 93, &Txt::memo, nullptr, true},
    {"chkSound", Kind::CheckBox, idChkSound, 12, 56, 165, 13, &Txt::chkSound, nullptr, true},
    {"edtSound", Kind::Edit, idEdtSound, 76, 76, 209, 20, nullptr, "", true},
    {"Button1", Kind::Button, idButton1, 292, 76, 65, 21, &Txt::button1, nullptr, true},
};

// Where the English texts need more room than the Japanese ones: the level row's label is
// wider, so the level box, its spin buttons and the unit after them move right; the sound
// check box is wider.
struct Cell {
  int id;
  int left, width;
};
inline constexpr Cell kEnglishCells[] = {
    {idLabel1, 12, 72},
    {idEdtLeft, 88, 29},
    {idUpdMagneticLevel, 117, 15},
    {idLabel2, 140, 145},
    {idChkSound, 12, 190},
};

// The control's row as laid out for a language, at 96 DPI.
inline ControlRow RowFor(const ControlRow& c, texts::Language language) {
  ControlRow placed = c;
  if (language == texts::Language::English) {
    for (const Cell& cell : kEnglishCells) {
      if (cell.id == c.id) {
        placed.left = cell.left;
        placed.width = cell.width;
      }
    }
  }
  return placed;
}

// The text a control shows at load in `table`'s language ("" for none).
inline const char* TextOf(const ControlRow& c, const texts::Table& table) {
  if (c.text) return table.*c.text;
  return c.fixedText ? c.fixedText : "";
}

inline constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | DS_MODALFRAME;
inline constexpr DWORD kWindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
inline constexpr int kLeft = 254, kTop = 98, kClientWidth = 365, kClientHeight = 238;
inline constexpr int kFontHeight = -12;
inline constexpr int kLevelAtLoad = 16;

inline const ControlRow* FindControl(int id) {
  for (const ControlRow& c : kControls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

}  // namespace kuvella::layout
