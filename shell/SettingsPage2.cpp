/*
 * Binds the settings window's second page to TMoreSettings: Fill writes a record into the
 * controls, Apply reads them back, and Command routes WM_COMMAND notifications to the handlers.
 * The check boxes and number boxes go through the binding tables kPage2Switches and kPage2Pixels
 * and their member pointers. The leave-alone list box itself holds the names, and ListedPrograms
 * reads them back whenever a rule function needs them. filledKey_ and filledLogOn_ remember what
 * Fill put in the pause key and log-on controls, so Apply and ApplyLogOn write only what the user
 * changed afterwards; Fill and FillLogOn must therefore run first.
 */
#include "SettingsPage2.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "Errors.h"
#include "KeyText.h"
#include "LeaveAlone.h"
#include "Texts.h"
#include "WideText.h"
#include "WinUtil.h"

namespace kuvella {

using namespace layout;

namespace {

// The text of a list box's item, in the ANSI code page.
std::string ItemText(HWND list, int i) {
  // LB_GETTEXTLEN counts no terminating null, so the buffer gets n + 1 characters; an index
  // outside the list gives LB_ERR and an empty text.
  const LRESULT n = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n == LB_ERR) return {};
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  const LRESULT got =
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
  // The string is cut to the length LB_GETTEXT reports, which drops the terminator.
  text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
  return text;
}

// Each problem maps to its message tail from the current text table; None falls through to an
// empty tail.
const char* ProblemTail(NameProblem problem) {
  const texts::Table& t = texts::Current();
  switch (problem) {
    case NameProblem::Empty: return t.errNameEmptyTail;
    case NameProblem::PathSeparator: return t.errNamePathTail;
    case NameProblem::Equals: return t.errNameEqualsTail;
    case NameProblem::TooLong: return t.errNameTooLongTail;
    case NameProblem::None: break;
  }
  return "";
}

}  // namespace

TSettingsPage2::TSettingsPage2(HWND window, std::function<void()> changed,
                               std::function<std::vector<std::string>()> programs)
    : window_(window), changed_(std::move(changed)), programs_(std::move(programs)) {
  // Each up-down gets its edit box as buddy, so its arrows write the number there, and it is
  // limited to kGapMin..kGapMax.
  for (const TPixelsBinding& b : kPage2Pixels) {
    HWND upDown = Control(b.upDown);
    SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Control(b.edit)), 0);
    SendMessageA(upDown, UDM_SETRANGE32, kGapMin, kGapMax);
  }
}

void TSettingsPage2::SetChecked(int id, bool value) {
  // A check box set to the other state raises its click, as a click would.
  if (IsChecked(Control(id)) == value) return;
  // The change is raised only on a real difference, so refilling with the values already shown
  // raises none.
  SetCheck(Control(id), value);
  changed_();
}

void TSettingsPage2::Fill(const TMoreSettings& s) {
  for (const TSwitchBinding& b : kPage2Switches) SetChecked(b.id, s.*b.flag);
  HWND list = Control(idLstLeaveAlone);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : s.LeaveAlone) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  // The drop-down is rebuilt with the programs visible now, keeping any typed text.
  cmbProgramDropDown();
  // A box given another text raises its change.
  for (const TPixelsBinding& b : kPage2Pixels) {
    SendMessageA(Control(b.upDown), UDM_SETPOS32, 0, s.*b.number);
    SetWindowTextIfChanged(Control(b.edit), std::to_string(s.*b.number));
  }
  // FillPauseKey also records filledKey_, which Apply compares against later.
  FillPauseKey(s.PauseKey);
}

void TSettingsPage2::Apply(TMoreSettings& s) const {
  for (const TSwitchBinding& b : kPage2Switches) s.*b.flag = IsChecked(Control(b.id));
  for (const TPixelsBinding& b : kPage2Pixels) {
    s.*b.number = PixelsFrom(WindowTextOf(Control(b.edit)));
  }
  s.LeaveAlone = LeaveAloneFrom(ListedPrograms(), IsAnsiLeadByte);
  // Only the low 16 bits carry the control's value. Example: a file key Win+K fills the control
  // with K alone, and filledKey_ holds that same value; until the user picks another key, shown
  // equals filledKey_ and PauseKey keeps Win+K.
  const auto shown =
      static_cast<std::uint16_t>(SendMessageA(Control(idHkPauseKey), HKM_GETHOTKEY, 0, 0));
  // A key the words cannot name (a number pad key, say) is no key.
  if (shown != filledKey_) s.PauseKey = shown ? KeyText(ChordOfHotKeyControl(shown)) : "";
}

// Any id of this page returns true whatever its code, so the caller looks no further; changed_
// runs only for the codes that mean the shown value changed.
bool TSettingsPage2::Command(int id, int code) {
  for (const TSwitchBinding& b : kPage2Switches) {
    if (b.id != id) continue;
    if (code == BN_CLICKED) changed_();
    return true;
  }
  for (const TPixelsBinding& b : kPage2Pixels) {
    if (b.edit != id) continue;
    if (code == EN_CHANGE) changed_();
    return true;
  }
  switch (id) {
    case idBtnAdd: if (code == BN_CLICKED) btnAddClick(); return true;
    case idBtnRemove: if (code == BN_CLICKED) btnRemoveClick(); return true;
    case idCmbProgram: if (code == CBN_DROPDOWN) cmbProgramDropDown(); return true;
    // Selection changes in the list are no setting change, but the id is still claimed.
    case idLstLeaveAlone: return true;
    case idHkPauseKey: if (code == EN_CHANGE) changed_(); return true;
    case idChkLogOn: if (code == BN_CLICKED) changed_(); return true;
    default: return false;
  }
}

std::vector<std::string> TSettingsPage2::ListedPrograms() const {
  HWND list = Control(idLstLeaveAlone);
  std::vector<std::string> names;
  // LB_ERR is negative, so a failed count yields no names.
  const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) names.push_back(ItemText(list, i));
  return names;
}

void TSettingsPage2::btnAddClick() {
  HWND combo = Control(idCmbProgram);
  const std::string text = WindowTextOf(combo);
  // A bad name throws before anything is touched, so the list and the box stay as they were.
  const NameProblem problem = ProblemWithName(text, IsAnsiLeadByte);
  if (problem != NameProblem::None) {
    // The typed text is data in the ANSI code page; the rest of the message is ours.
    const char* tail = ProblemTail(problem);
    // The narrow and wide forms of the message are built side by side, the tail converted from
    // code page 932.
    throw EConvertError("'" + text + tail, L"'" + WideFromAnsi(text) + WideFrom932(tail));
  }
  HWND list = Control(idLstLeaveAlone);
  std::vector<std::string> names = ListedPrograms();
  const std::size_t before = names.size();
  // The vector grows only when no entry has the same name; its size tells whether the list needs
  // the new one.
  AddLeaveAlone(names, text, IsAnsiLeadByte);
  // wParam FALSE with index -1 clears the selection of every item.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  if (names.size() > before) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names.back().c_str()));
    changed_();
  }
  // The entry it names, new or there before, is shown selected; the box is ready for the next.
  const std::string name = TrimmedName(text);
  // The indices of names follow the list's order as ListedPrograms read it; every entry matching
  // the name is selected.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameName(names[i], name, IsAnsiLeadByte)) {
      SendMessageA(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
      SendMessageA(list, LB_SETCARETINDEX, i, FALSE);
    }
  }
  SetWindowTextA(combo, "");
}

void TSettingsPage2::btnRemoveClick() {
  HWND list = Control(idLstLeaveAlone);
  bool removed = false;
  // From the last one up, so that the numbers of those still to go stay right.
  for (LRESULT i = SendMessageA(list, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
    // Only a positive result means selected; LB_ERR does not count.
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
      SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      removed = true;
    }
  }
  // One change is raised, however many entries went.
  if (removed) changed_();
}

void TSettingsPage2::cmbProgramDropDown() {
  // The programs as they are now; what the box holds stays.
  HWND combo = Control(idCmbProgram);
  const std::string text = WindowTextOf(combo);
  // CB_RESETCONTENT also empties the edit part, which is why the text was saved first and is put
  // back.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& name : programs_()) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SetWindowTextA(combo, text.c_str());
}

// A name already listed is skipped; the list gains it without raising a change.
void TSettingsPage2::Added(const std::string& name) {
  std::vector<std::string> names = ListedPrograms();
  if (!AddLeaveAlone(names, name, IsAnsiLeadByte)) return;
  SendMessageA(Control(idLstLeaveAlone), LB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(names.back().c_str()));
}

// Text that parses to no chord gives 0, an empty control. The control is set, and a change raised,
// only when it shows something else; filledKey_ is recorded either way.
void TSettingsPage2::FillPauseKey(const std::string& keyText) {
  const std::optional<TKeyChord> chord = ParseKeyText(keyText);
  const std::uint16_t value = chord ? HotKeyControlValue(*chord) : 0;
  HWND control = Control(idHkPauseKey);
  if (static_cast<std::uint16_t>(SendMessageA(control, HKM_GETHOTKEY, 0, 0)) != value) {
    SendMessageA(control, HKM_SETHOTKEY, value, 0);
    changed_();
  }
  filledKey_ = value;
}

void TSettingsPage2::ShowPauseKeyNote(const std::wstring& note) {
  SetWindowTextW(Control(idLabel6), note.c_str());
}

// The note is built only when the registry value names another program: that name between two
// texts of the table.
void TSettingsPage2::FillLogOn(const TLogOnEntry& entry) {
  const TLogOnEntry::State state = entry.Read();
  SetChecked(idChkLogOn, state.here);
  filledLogOn_ = state.here;
  const texts::Table& t = texts::Current();
  const std::wstring note =
      state.other.empty() ? L"" : WideFrom932(t.logOnHead) + state.other + WideFrom932(t.logOnTail);
  SetWindowTextW(Control(idLabel7), note.c_str());
}

// A box unchanged since filling writes nothing. If the write fails, the box reverts and the
// exception goes on to the caller; if it succeeds, FillLogOn reads the registry back, which
// updates the box, the note and filledLogOn_.
void TSettingsPage2::ApplyLogOn(const TLogOnEntry& entry) {
  const bool wanted = IsChecked(Control(idChkLogOn));
  if (wanted == filledLogOn_) return;
  try {
    entry.Set(wanted);
  } catch (...) {
    SetCheck(Control(idChkLogOn), filledLogOn_);
    throw;
  }
  FillLogOn(entry);
}

}  // namespace kuvella
