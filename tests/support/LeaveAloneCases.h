#pragma once
// Programs against the leave-alone list: one table for the native rule test, where a small
// stand-in matcher plays the system's part, and for the Win32 one, where the system's own
// file-name pattern match does. Paths and names are code page 932 bytes.
#include <string>
#include <vector>

namespace kuvella {

struct LeaveAloneCase {
  const char* name;
  std::string path;                // the executable's full path; "" when it cannot be told
  std::vector<std::string> lines;  // the [LeaveAlone] section's lines
  bool leftAlone;
};

inline const std::vector<LeaveAloneCase>& LeaveAloneCases() {
  static const std::vector<LeaveAloneCase> cases = {
      {"a listed program is left alone", "C:\\Windows\\System32\\mstsc.exe", {"mstsc.exe"}, true},
      {"its name matches without case", "C:\\Windows\\System32\\MSTSC.EXE", {"mstsc.exe"}, true},
      {"an entry matches without case", "C:\\Tools\\vlc.exe", {"VLC.Exe"}, true},
      {"a star stands for any run of characters", "C:\\Games\\game-win64.exe", {"game*.exe"}, true},
      {"a star stands for no character too", "C:\\Games\\game.exe", {"game*.exe"}, true},
      {"a question mark stands for one character", "C:\\Tools\\app2.exe", {"app?.exe"}, true},
      {"a question mark stands for no fewer than one", "C:\\Tools\\app.exe", {"app?.exe"}, false},
      {"a star alone takes every program", "C:\\Tools\\any.exe", {"*"}, true},
      {"another program is not left alone", "C:\\Windows\\notepad.exe", {"mstsc.exe"}, false},
      {"part of a listed name is not the name", "C:\\Tools\\sc.exe", {"mstsc.exe"}, false},
      {"a folder of the listed name does not count", "C:\\mstsc.exe\\other.exe", {"mstsc.exe"},
       false},
      {"the second entry counts as the first", "C:\\Tools\\vlc.exe", {"mstsc.exe", "vlc.exe"},
       true},
      {"a program that cannot be told is judged as today", "", {"*"}, false},
      {"an empty list leaves every program to snap", "C:\\Tools\\vlc.exe", {}, false},
      {"spaces around an entry are ignored", "C:\\Tools\\vlc.exe", {"  vlc.exe\t"}, true},
      {"blank lines are ignored", "C:\\Tools\\vlc.exe", {"", "   ", "vlc.exe"}, true},
      {"an entry with a path is ignored", "C:\\Tools\\vlc.exe", {"C:\\Tools\\vlc.exe"}, false},
      {"an entry with a slash is ignored", "C:\\Tools\\vlc.exe", {"Tools/vlc.exe"}, false},
      {"an entry with a drive is ignored", "C:\\Tools\\vlc.exe", {"C:vlc.exe"}, false},
      {"a key line is ignored", "C:\\Tools\\vlc.exe", {"vlc.exe=1"}, false},
      // 表 is 0x95 0x5C: its second byte is the byte of a backslash.
      {"a name whose second byte looks like a backslash is one name",
       "C:\\\x95\x5C\x8E\xA6\\\x95\x5C.exe", {"\x95\x5C.exe"}, true},
      {"a name that ends in a double-byte character is that whole name",
       "C:\\Tools\\\x95\x5C", {"\x95\x5C"}, true},
  };
  return cases;
}

}  // namespace kuvella
