#pragma once
// The settings window's layout at 96 DPI, in client pixels, in creation order, which is
// also the Tab order (labels, the up-down and the page tabs are no tab stops; Tab visits the
// shown page's controls and the three buttons).
#include <windows.h>

#include "Texts.h"

namespace kuvella::layout {

enum ControlId : int {
  idLabel1 = 100, idLabel2, idImage1, idLabel3, idEdtLeft, idUpdMagneticLevel, idBtnOK,
  idBtnCancel, idBtnUpdate, idChkEnable, idMemo1, idChkSound, idEdtSound, idButton1,
  // The page tabs and the second page.
  idTabSettings, idChkSnapResize, idChkSnapCovered, idLabel4, idLstLeaveAlone, idCmbProgram,
  idBtnAdd, idBtnRemove, idLabel5, idHkPauseKey, idLabel6, idChkLogOn, idLabel7,
  idChkResizeTogether, idLabel8, idEdtWindowGap, idUpdWindowGap, idLabel9, idLabel10,
  idEdtScreenGap, idUpdScreenGap, idLabel11,
};

// Notes are words the window sets while it runs (no text of their own): a Note wraps its
// words; a PathNote is one line whose path is shortened in the middle where the line is too
// short. HotKey is the standard hot-key control.
enum class Kind {
  Label, Image, Edit, UpDown, Button, CheckBox, Memo, Tabs, ListBox, ComboBox, Note, PathNote,
  HotKey,
};

// Where a control sits: on the window itself (the three buttons below the pages, and the page
// tabs), or on one of the pages, which the tabs show one at a time.
enum class Page : unsigned char { Window, Snapping, More };
inline constexpr Page kPages[] = {Page::Snapping, Page::More};  // in the tabs' order

// One row of the layout table: one control of the settings window.
struct ControlRow {
  const char* name;
  Kind kind;
  int id;
  Page page;
  int left, top, width, height;     // a page's rows from the page's top-left, 96 DPI
  const char* texts::Table::*text;  // the language's text; nullptr: none of its own
  const char* fixedText;            // nullptr: none; else what a data box holds at load
  bool tabStop;
};

// The pages' room. The tabs frame it with their header above; the three buttons sit below,
// and the window is as large as these need. A row added below a page's last one that needs
// more room grows kPageHeight, and everything below follows.
inline constexpr int kMargin = 8;
inline constexpr int kTabsLeft = kMargin, kTabsTop = kMargin, kTabHeader = 22;
inline constexpr int kPageLeft = kTabsLeft, kPageTop = kTabsTop + kTabHeader;
inline constexpr int kPageWidth = 369, kPageHeight = 358;
inline constexpr int kButtonsTop = kPageTop + kPageHeight + kMargin;
inline constexpr int kButtonHeight = 21;
inline constexpr int kClientWidth = kPageLeft + kPageWidth + kMargin;
inline constexpr int kClientHeight = kButtonsTop + kButtonHeight + kMargin;

using Txt = texts::Table;
// Short names for the pages in the table.
inline constexpr Page W = Page::Window, P1 = Page::Snapping, P2 = Page::More;
inline constexpr ControlRow kControls[] = {
    // Page 1: the settings window as it was before it had pages; OK, Cancel and Update keep
    // their place in its Tab order. The buttons end where the tabs end.
    {"Label1", Kind::Label, idLabel1, P1, 12, 12, 48, 12, &Txt::label1, nullptr, false},
    {"Label2", Kind::Label, idLabel2, P1, 124, 12, 145, 12, &Txt::label2, nullptr, false},
    {"Image1", Kind::Image, idImage1, P1, 232, 40, 33, 29, nullptr, nullptr, false},
    {"Label3", Kind::Label, idLabel3, P1, 8, 80, 66, 12, &Txt::label3, nullptr, false},
    {"edtLeft", Kind::Edit, idEdtLeft, P1, 72, 8, 29, 20, nullptr, "16", true},
    {"updMagneticLevel", Kind::UpDown, idUpdMagneticLevel, P1, 101, 8, 15, 20, nullptr, nullptr, false},
    {"btnOK", Kind::Button, idBtnOK, W, 116, kButtonsTop, 77, kButtonHeight, &Txt::btnOK, nullptr, true},
    {"btnCancel", Kind::Button, idBtnCancel, W, 284, kButtonsTop, 93, kButtonHeight, &Txt::btnCancel, nullptr, true},
    {"btnUpdate", Kind::Button, idBtnUpdate, W, 200, kButtonsTop, 77, kButtonHeight, &Txt::btnUpdate, nullptr, true},
    {"chkEnable", Kind::CheckBox, idChkEnable, P1, 12, 36, 149, 13, &Txt::chkEnable, nullptr, true},
    {"Memo1", Kind::Memo, idMemo1, P1, 8, 104, 353, 93, &Txt::memo, nullptr, true},
    {"chkSound", Kind::CheckBox, idChkSound, P1, 12, 56, 165, 13, &Txt::chkSound, nullptr, true},
    {"edtSound", Kind::Edit, idEdtSound, P1, 76, 76, 209, 20, nullptr, "", true},
    {"Button1", Kind::Button, idButton1, P1, 292, 76, 65, 21, &Txt::button1, nullptr, true},
    // Page 2, in its Tab order. A combo box's height is that of its list dropped down.
    {"chkSnapResize", Kind::CheckBox, idChkSnapResize, P2, 12, 12, 345, 13, &Txt::chkSnapResize, nullptr, true},
    {"chkSnapCovered", Kind::CheckBox, idChkSnapCovered, P2, 12, 32, 345, 13, &Txt::chkSnapCovered, nullptr, true},
    {"Label4", Kind::Label, idLabel4, P2, 12, 56, 345, 12, &Txt::label4, nullptr, false},
    {"lstLeaveAlone", Kind::ListBox, idLstLeaveAlone, P2, 12, 72, 345, 76, nullptr, "", true},
    {"cmbProgram", Kind::ComboBox, idCmbProgram, P2, 12, 156, 193, 160, nullptr, "", true},
    {"btnAdd", Kind::Button, idBtnAdd, P2, 212, 155, 69, 21, &Txt::btnAdd, nullptr, true},
    {"btnRemove", Kind::Button, idBtnRemove, P2, 288, 155, 69, 21, &Txt::btnRemove, nullptr, true},
    // The pause key, and under it the line that tells of a key another program holds.
    {"Label5", Kind::Label, idLabel5, P2, 12, 188, 105, 12, &Txt::label5, nullptr, false},
    {"hkPauseKey", Kind::HotKey, idHkPauseKey, P2, 120, 184, 161, 20, nullptr, nullptr, true},
    {"Label6", Kind::Note, idLabel6, P2, 12, 208, 345, 24, nullptr, "", false},
    // The start at log-on, and under it the line that names another program starting then.
    {"chkLogOn", Kind::CheckBox, idChkLogOn, P2, 12, 238, 345, 13, &Txt::chkLogOn, nullptr, true},
    {"Label7", Kind::PathNote, idLabel7, P2, 28, 256, 329, 12, nullptr, "", false},
    // Neighbours that follow a resize, and the gaps an edge keeps where it snaps.
    {"chkResizeTogether", Kind::CheckBox, idChkResizeTogether, P2, 12, 280, 345, 13, &Txt::chkResizeTogether, nullptr, true},
    {"Label8", Kind::Label, idLabel8, P2, 12, 308, 150, 12, &Txt::label8, nullptr, false},
    {"edtWindowGap", Kind::Edit, idEdtWindowGap, P2, 168, 304, 33, 20, nullptr, "0", true},
    {"updWindowGap", Kind::UpDown, idUpdWindowGap, P2, 201, 304, 15, 20, nullptr, nullptr, false},
    {"Label9", Kind::Label, idLabel9, P2, 224, 308, 80, 12, &Txt::pixels, nullptr, false},
    {"Label10", Kind::Label, idLabel10, P2, 12, 332, 150, 12, &Txt::label10, nullptr, false},
    {"edtScreenGap", Kind::Edit, idEdtScreenGap, P2, 168, 328, 33, 20, nullptr, "0", true},
    {"updScreenGap", Kind::UpDown, idUpdScreenGap, P2, 201, 328, 15, 20, nullptr, nullptr, false},
    {"Label11", Kind::Label, idLabel11, P2, 224, 332, 80, 12, &Txt::pixels, nullptr, false},
    // New rows of page 2 go here, in their Tab order.
    // Last, so that it lies beneath every control it frames; no tab stop (Ctrl+Tab switches).
    {"tabSettings", Kind::Tabs, idTabSettings, W, kTabsLeft, kTabsTop, kPageWidth,
     kTabHeader + kPageHeight, nullptr, nullptr, false},
};

// The tabs' titles, in the order of kPages.
inline constexpr const char* texts::Table::*kPageTitles[] = {&Txt::tabSnapping, &Txt::tabMore};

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

// The control's row as laid out for a language, at 96 DPI, in the window's client area.
inline ControlRow RowFor(const ControlRow& c, texts::Language language) {
  ControlRow placed = c;
  if (c.page != Page::Window) {
    placed.left += kPageLeft;
    placed.top += kPageTop;
  }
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
inline constexpr int kLeft = 254, kTop = 98;
inline constexpr int kFontHeight = -12;
inline constexpr int kLevelAtLoad = 16;

inline const ControlRow* FindControl(int id) {
  for (const ControlRow& c : kControls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

}  // namespace kuvella::layout
