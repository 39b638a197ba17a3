#pragma once
// Programs the user has Kuvella leave alone, named by their executable's file name
// ("mstsc.exe") or a pattern with "*" and "?" as a file dialog's filter takes it: which texts
// are such names, the list's rules (no two entries the same without case, order kept), the
// match, and the tray menu's entry that names a program. Names are bytes in the ANSI code
// page: a double-byte character's second byte is never taken for a separator or a letter.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextRules.h"

namespace kuvella {

// What is wrong with a text as a program's file name; None when nothing is.
enum class NameProblem : std::uint8_t {
  None,
  Empty,          // nothing but spaces
  PathSeparator,  // "\", "/" or ":": a path, or a drive, not a file name
  Equals,         // "=": the settings file would read it as a key
  TooLong,        // beyond a file name's 260 bytes
};
inline constexpr std::size_t kMaxProgramName = 260;

// The name a text stands for: surrounding spaces dropped.
std::string TrimmedName(std::string_view text);
// The text, surrounding spaces dropped, judged as a program's file name.
NameProblem ProblemWithName(std::string_view text, LeadByteTest isLeadByte = IsLeadByte932);

// Equal without case: single-byte letters of either case are the same letter.
bool SameName(std::string_view a, std::string_view b, LeadByteTest isLeadByte = IsLeadByte932);

// Adds the text's name to the end of the list unless it is no file name or already there,
// without case. True when added.
bool AddLeaveAlone(std::vector<std::string>& list, std::string_view text,
                   LeadByteTest isLeadByte = IsLeadByte932);

// The list from lines (the settings file's section, or the list itself): each line's name,
// lines that name no file dropped, each name once, in the lines' order.
std::vector<std::string> LeaveAloneFrom(const std::vector<std::string>& lines,
                                        LeadByteTest isLeadByte = IsLeadByte932);

// The executable's file name in its full path: what follows the last "\", "/" or ":".
std::string ProgramFileName(std::string_view path, LeadByteTest isLeadByte = IsLeadByte932);

// The system's file-name pattern match: whether `name` matches `pattern`.
using NameMatch = std::function<bool(const std::string& name, const std::string& pattern)>;
// Whether the program at `path` is left alone: its file name matches an entry. A program
// whose path is not known (empty) is not.
bool IsLeftAlone(std::string_view path, const std::vector<std::string>& list,
                 const NameMatch& matches, LeadByteTest isLeadByte = IsLeadByte932);

// Program names as a drop-down lists them: sorted without case, each once (the first given).
std::vector<std::string> SortedPrograms(std::vector<std::string> names,
                                        LeadByteTest isLeadByte = IsLeadByte932);

// A menu caption with a place for a name ("%s"), split around it: the parts before and after.
std::pair<std::string_view, std::string_view> AroundName(std::string_view caption);
// A name as a menu shows it: each "&" doubled, so that it marks no access key.
std::string MenuName(std::string_view name);

}  // namespace kuvella
