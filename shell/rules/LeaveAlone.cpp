/*
 * Keeps the leave-alone list's rules. ProblemWithName judges a text, AddLeaveAlone adds its
 * trimmed name once without case, and LeaveAloneFrom rebuilds a whole list through AddLeaveAlone.
 * ProgramFileName cuts a running program's path down to the file name, which IsLeftAlone then
 * matches against each entry through the caller's NameMatch. Every byte walk steps over the byte
 * that follows a lead byte.
 */
#include "LeaveAlone.h"

#include <algorithm>

namespace kuvella {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The name with single-byte letters in lower case; double-byte characters as they are.
std::string Folded(std::string_view name, LeadByteTest isLeadByte) {
  std::string out(name);
  for (std::size_t k = 0; k < out.size(); ++k) {
    const auto c = static_cast<unsigned char>(out[k]);
    // A lead byte takes its next byte with it, so that byte is neither lowered nor matched, even
    // when it falls in the 'A'..'Z' range.
    if (isLeadByte(c)) {
      ++k;
    } else if (c >= 'A' && c <= 'Z') {
      out[k] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

// The first byte of `name` that starts a character and is one of `bytes`, or npos.
std::size_t FirstOf(std::string_view name, std::string_view bytes, LeadByteTest isLeadByte) {
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (isLeadByte(static_cast<unsigned char>(name[k]))) {
      ++k;
    } else if (bytes.find(name[k]) != std::string_view::npos) {
      return k;
    }
  }
  return std::string_view::npos;
}

// Backslash, slash and colon: the same set bars a name in ProblemWithName and cuts a path in
// ProgramFileName.
constexpr std::string_view kSeparators = "\\/:";

}  // namespace

std::string TrimmedName(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

NameProblem ProblemWithName(std::string_view text, LeadByteTest isLeadByte) {
  // The checks run in this order, so a blank text is Empty before anything else. The length is
  // counted in bytes after trimming: 260 passes and 261 is TooLong.
  const std::string name = TrimmedName(text);
  if (name.empty()) return NameProblem::Empty;
  if (FirstOf(name, kSeparators, isLeadByte) != std::string_view::npos) {
    return NameProblem::PathSeparator;
  }
  if (FirstOf(name, "=", isLeadByte) != std::string_view::npos) return NameProblem::Equals;
  if (name.size() > kMaxProgramName) return NameProblem::TooLong;
  return NameProblem::None;
}

bool SameName(std::string_view a, std::string_view b, LeadByteTest isLeadByte) {
  // Sizes are compared first: folding never changes a length, so names of different sizes cannot
  // be equal.
  return a.size() == b.size() && Folded(a, isLeadByte) == Folded(b, isLeadByte);
}

bool AddLeaveAlone(std::vector<std::string>& list, std::string_view text, LeadByteTest isLeadByte) {
  // Adds nothing for a name with a problem, or for one already listed in any case, such as
  // "APP.exe" after "app.exe".
  if (ProblemWithName(text, isLeadByte) != NameProblem::None) return false;
  std::string name = TrimmedName(text);
  for (const std::string& entry : list) {
    if (SameName(entry, name, isLeadByte)) return false;
  }
  list.push_back(std::move(name));
  return true;
}

std::vector<std::string> LeaveAloneFrom(const std::vector<std::string>& lines,
                                        LeadByteTest isLeadByte) {
  std::vector<std::string> list;
  for (const std::string& line : lines) AddLeaveAlone(list, line, isLeadByte);
  return list;
}

std::string ProgramFileName(std::string_view path, LeadByteTest isLeadByte) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (isLeadByte(static_cast<unsigned char>(path[k]))) {
      ++k;
    } else if (kSeparators.find(path[k]) != std::string_view::npos) {
      // Each separator moves the start past it, so the last one wins: "C:\Tools\app.exe" gives
      // "app.exe", and a path ending in a separator gives "".
      start = k + 1;
    }
  }
  return std::string(path.substr(std::min(start, path.size())));
}

bool IsLeftAlone(std::string_view path, const std::vector<std::string>& list,
                 const NameMatch& matches, LeadByteTest isLeadByte) {
  const std::string name = ProgramFileName(path, isLeadByte);
  if (name.empty()) return false;
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& entry) { return matches(name, entry); });
}

std::vector<std::string> SortedPrograms(std::vector<std::string> names, LeadByteTest isLeadByte) {
  // A handful of programs: each goes where it belongs among those before it, unless one of
  // them is the same without case, which stays.
  std::vector<std::string> out, keys;
  for (std::string& name : names) {
    if (name.empty()) continue;
    std::string key = Folded(name, isLeadByte);
    std::size_t at = 0;
    while (at < keys.size() && keys[at] < key) ++at;
    // When an equal key is already placed, the earlier name stays: {"b.exe", "A.exe", "a.EXE"}
    // gives {"A.exe", "b.exe"}.
    if (at < keys.size() && keys[at] == key) continue;
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), std::move(key));
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), std::move(name));
  }
  return out;
}

std::pair<std::string_view, std::string_view> AroundName(std::string_view caption) {
  // Only the first "%s" splits the caption. With none, the whole caption is the part before and
  // the part after is empty.
  const std::size_t at = caption.find("%s");
  if (at == std::string_view::npos) return {caption, {}};
  return {caption.substr(0, at), caption.substr(at + 2)};
}

std::string MenuName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

}  // namespace kuvella
