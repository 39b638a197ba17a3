#pragma once
// The settings file through the system's private-profile calls, with the integer and boolean
// text rules of the file. A failed write raises EIniFileException.
#include <cstdint>
#include <string>
#include <vector>

namespace kuvella {

class TIniFile {
 public:
  explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const char* section, const char* key, const std::string& def) const;
  std::int32_t ReadInteger(const char* section, const char* key, std::int32_t def) const;
  bool ReadBool(const char* section, const char* key, bool def) const;
  void WriteString(const char* section, const char* key, const std::string& value) const;
  void WriteInteger(const char* section, const char* key, std::int32_t value) const;
  void WriteBool(const char* section, const char* key, bool value) const;

  // A section's lines as the profile calls give them: a key=value pair, or a line as written.
  std::vector<std::string> ReadSection(const char* section) const;
  // The section holds exactly these lines, which need not be key=value pairs (the profile
  // calls of some systems drop such lines); none: the section goes. Run after the other writes.
  void WriteSectionLines(const char* section, const std::vector<std::string>& lines) const;

 private:
  [[noreturn]] void WriteFailed() const;
  std::string fileName_;
};

}  // namespace kuvella
