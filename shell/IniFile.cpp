/*
 * TIniFile reads and writes one settings file through the private-profile calls. Integer and
 * boolean reads fetch text and parse it, and integer and boolean writes format text and pass it to
 * WriteString. A write that fails ends in WriteFailed, which throws EIniFileException naming the
 * file in ANSI and UTF-16. ReadSection grows its buffer until the section fits. WriteSectionLines
 * first flushes the profile calls' cache and then rewrites the file's text itself, unless the file
 * begins with a UTF-16 mark.
 */
#include "IniFile.h"

#include <windows.h>

#include "Errors.h"
#include "Handles.h"
#include "MoreSettings.h"
#include "TextRules.h"
#include "Texts.h"
#include "WideText.h"

namespace kuvella {

std::string TIniFile::ReadString(const char* section, const char* key, const std::string& def) const {
  char buffer[2048];
  const DWORD n = GetPrivateProfileStringA(section, key, def.c_str(), buffer, sizeof buffer,
                                           fileName_.c_str());
  // A truncated read returns the buffer size minus one; the guard keeps the length inside the
  // array either way.
  return std::string(buffer, n < sizeof buffer ? n : sizeof buffer - 1);
}

std::int32_t TIniFile::ReadInteger(const char* section, const char* key, std::int32_t def) const {
  // The empty default leaves the decision to use def to the text rule, not to the profile call.
  return ReadIniInteger(ReadString(section, key, ""), def);
}

bool TIniFile::ReadBool(const char* section, const char* key, bool def) const {
  return ReadIniBoolean(ReadString(section, key, ""), def);
}

void TIniFile::WriteFailed() const {
  const char* tail = texts::Current().errWriteTail;
  // The file name is widened from the ANSI code page, and the language's tail from code page 932.
  throw EIniFileException(fileName_ + tail, WideFromAnsi(fileName_) + WideFrom932(tail));
}

void TIniFile::WriteString(const char* section, const char* key, const std::string& value) const {
  if (!WritePrivateProfileStringA(section, key, value.c_str(), fileName_.c_str())) WriteFailed();
}

std::vector<std::string> TIniFile::ReadSection(const char* section) const {
  // The call says it ran out of room by filling all but two bytes.
  std::string buffer(64 * 1024, '\0');
  DWORD n = 0;
  for (;;) {
    n = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  fileName_.c_str());
    // Growth runs 64 KiB, 256 KiB, 1 MiB, 4 MiB, 16 MiB and stops there. For example, a 64 KiB
    // buffer answered with 65534 gives 65536, which is not below 65536, so the buffer grows.
    if (n + 2 < buffer.size() || buffer.size() >= 16 * 1024 * 1024) break;
    buffer.assign(buffer.size() * 4, '\0');
  }
  std::vector<std::string> lines;
  // The buffer holds NUL-ended lines; the end >= n test stops at a line cut short when the 16 MiB
  // cap was hit.
  for (std::size_t at = 0; at < n;) {
    const std::size_t end = buffer.find('\0', at);
    if (end == std::string::npos || end >= n) break;
    lines.emplace_back(buffer, at, end - at);
    at = end + 1;
  }
  return lines;
}

void TIniFile::WriteSectionLines(const char* section, const std::vector<std::string>& lines) const {
  // What the profile calls still hold goes to the file first.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName_.c_str());
  std::string text;
  if (const UniqueKernelHandle f = OwnedFile(CreateFileA(fileName_.c_str(), GENERIC_READ,
                                                         FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                         0, nullptr))) {
    // A file that cannot be opened leaves text empty, and WithSection then builds on "".
    text.resize(GetFileSize(f.get(), nullptr));
    DWORD got = 0;
    if (!ReadFile(f.get(), text.data(), static_cast<DWORD>(text.size()), &got, nullptr)) {
      WriteFailed();
    }
    text.resize(got);
  }
  // These two bytes are the little-endian UTF-16 byte order mark.
  if (text.rfind("\xFF\xFE", 0) == 0) {
    // A file the user saved in UTF-16: the profile calls of such a system write it whole.
    std::string joined;
    for (const std::string& line : lines) joined += line + '\0';
    joined += '\0';
    // No lines deletes the whole section through a null key; a failed delete is not raised.
    const BOOL ok = lines.empty()
                        ? WritePrivateProfileStringA(section, nullptr, nullptr, fileName_.c_str())
                        : WritePrivateProfileSectionA(section, joined.c_str(), fileName_.c_str());
    if (!ok && !lines.empty()) WriteFailed();
    return;
  }
  const std::string out = WithSection(text, section, lines);
  // Unchanged text skips the write entirely, leaving the file as it was.
  if (out == text) return;
  const UniqueKernelHandle f = OwnedFile(CreateFileA(
      fileName_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  // CREATE_ALWAYS truncates the file, and a short write counts as a failure.
  if (!f || !WriteFile(f.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr) ||
      written != out.size()) {
    WriteFailed();
  }
}

void TIniFile::WriteInteger(const char* section, const char* key, std::int32_t value) const {
  WriteString(section, key, FormatInteger(value));
}

void TIniFile::WriteBool(const char* section, const char* key, bool value) const {
  WriteString(section, key, FormatBoolean(value));
}

}  // namespace kuvella
