// readme.txt as it ships: UTF-8 with a byte-order mark, so that Notepad reads both languages on
// every code page; the pointers at its top, and both sections telling the same things. The
// keys come from the program's own tables, so a new key fails here until both sections name
// it. tools/test runs these under code pages 932, 1252 and 65001.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MoreSettings.h"
#include "Texts.h"

namespace kuvella {
namespace {

// Empty when the variable is unset, which is what the callers test to skip.
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A Linux path from the environment, as Wine's Z: drive shows it.
std::string WindowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return "Z:" + path;
}

std::string ReadBytes(const std::string& path) {
  // A file that cannot be opened yields an empty string; the callers assert on that.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// U+FEFF in UTF-8, three bytes; SetUp drops exactly these three before decoding.
constexpr char kMark[] = "\xEF\xBB\xBF";

// UTF-8 to UTF-16; nothing when a byte sequence is not UTF-8.
bool FromUtf8(const std::string& bytes, std::wstring& wide) {
  wide.clear();
  // MultiByteToWideChar fails on zero-length input, so empty text is answered here as valid.
  if (bytes.empty()) return true;
  const int size = static_cast<int>(bytes.size());
  // The first call only counts the UTF-16 units. MB_ERR_INVALID_CHARS makes a bad sequence fail
  // the call instead of becoming U+FFFD.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n) ==
         n;
}

std::wstring Ascii(const char* text) {
  // Widens byte by byte; this is right only for ASCII text such as the keys and addresses.
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

class AnyCodePageReadme : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dist = FromEnvironment("KUVELLA_DIST");
    if (dist.empty()) GTEST_SKIP() << "KUVELLA_DIST is not set";
    path_ = WindowsPath(dist) + "\\readme.txt";
    bytes_ = ReadBytes(path_);
    ASSERT_FALSE(bytes_.empty()) << path_;
    // rfind with position 0 returns 0 only when the bytes begin with the mark.
    ASSERT_EQ(0u, bytes_.rfind(kMark, 0))
        << path_ << " does not start with UTF-8's byte-order mark";
    ASSERT_TRUE(FromUtf8(bytes_.substr(3), text_)) << path_ << " is not UTF-8";
    // Splits at CR LF, dropping the terminators: "a\r\nb\r\n" gives {"a", "b"}. A last line
    // without CR LF stops the test.
    for (std::size_t at = 0; at < text_.size();) {
      const std::size_t end = text_.find(L"\r\n", at);
      ASSERT_NE(std::wstring::npos, end)
          << "line " << lines_.size() + 1 << " does not end in CR LF";
      lines_.push_back(text_.substr(at, end - at));
      at = end + 2;
    }
  }

  // The nth number right after `before` ("line 140") or right before `after` ("140 行目") in
  // the first lines; 0 when they say no such thing.
  int NumberNear(const wchar_t* before, const wchar_t* after, int nth = 0) const {
    // before is used when it is given; otherwise the number is looked for just before after.
    const std::wstring mark = before ? before : after;
    int seen = 0;
    // Only the first six lines are searched, where the pointers to the sections sit.
    for (std::size_t i = 0; i < 6 && i < lines_.size(); ++i) {
      const std::wstring& line = lines_[i];
      for (std::size_t at = line.find(mark); at != std::wstring::npos;
           at = line.find(mark, at + 1)) {
        // With before, the digits run forward from the end of the mark.
        std::size_t first = at + mark.size(), end = first;
        if (before) {
          while (end < line.size() && std::iswdigit(line[end])) ++end;
        } else {
          // With after, the digits run backward from the start of the mark: in "140 行目" the mark
          // is at 3, and first walks back to 0, giving "140".
          first = end = at;
          while (first > 0 && std::iswdigit(line[first - 1])) --first;
        }
        // A mark with no digits beside it is skipped and not counted toward nth.
        if (first == end) continue;
        // nth counts only marks that have digits; the second Japanese number is the one that
        // points at the English section.
        if (seen++ == nth) return std::stoi(line.substr(first, end - first));
      }
    }
    return 0;
  }

  std::wstring Lines(std::size_t first, std::size_t end) const {
    std::wstring joined;
    // An end past the last line is clipped; each line is joined with a bare "\n".
    for (std::size_t i = first; i < end && i < lines_.size(); ++i) joined += lines_[i] + L"\n";
    return joined;
  }

  struct Section {
    const char* name;
    std::wstring text;
  };
  // Each language's section, from the line the top points to up to the other's or the end.
  std::vector<Section> Sections() const {
    // The numbers are 1-based line numbers, hence the -1 below. For example, Japanese 10 and
    // English 80 give lines_[9..78] as the Japanese section and lines_[79..] as the English one.
    const int japanese = NumberNear(nullptr, L" 行目");
    const int english = NumberNear(L"line ", nullptr);
    EXPECT_GT(japanese, 0);
    EXPECT_GT(english, japanese);
    // An empty result makes the callers' ASSERT_EQ(2u, …) stop the test.
    if (japanese <= 0 || english <= japanese) return {};
    return {{"Japanese",
             Lines(static_cast<std::size_t>(japanese - 1), static_cast<std::size_t>(english - 1))},
            {"English", Lines(static_cast<std::size_t>(english - 1), lines_.size())}};
  }

  std::string path_;
  std::string bytes_;
  std::wstring text_;
  std::vector<std::wstring> lines_;
};

TEST_F(AnyCodePageReadme, EveryCharacterIsOneThatReadsBack) {
  // Decoding rejects invalid UTF-8, so any U+FFFD found here was written into the file itself. A
  // U+FEFF found here is a mark past the stripped leading one.
  EXPECT_EQ(std::wstring::npos, text_.find(L'\uFFFD'));
  EXPECT_EQ(std::wstring::npos, text_.find(L'\uFEFF')) << "a second byte-order mark";
}

TEST_F(AnyCodePageReadme, TheFirstLinesSayInBothLanguagesWhereEachSectionStarts) {
  struct Pointer {
    const char* says;
    int line;
    const wchar_t* heading;
  };
  // The same Japanese marker is read twice: its first number points at the Japanese section and
  // its second at the English one.
  const Pointer pointers[] = {
      {"the English line points at the English section", NumberNear(L"line ", nullptr),
       L"In English"},
      {"the Japanese line points at the Japanese section", NumberNear(nullptr, L" 行目", 0),
       L"■ Kuvella とは"},
      {"the Japanese line points at the English section", NumberNear(nullptr, L" 行目", 1),
       L"In English"},
  };
  for (const Pointer& p : pointers) {
    ASSERT_GT(p.line, 0) << p.says << ": no line number in the first lines";
    // Checked before indexing, so a pointer past the end fails rather than reading out of range.
    ASSERT_LE(static_cast<std::size_t>(p.line), lines_.size()) << p.says;
    EXPECT_EQ(p.heading, lines_[static_cast<std::size_t>(p.line - 1)])
        << p.says << " (line " << p.line << ")";
  }
}

TEST_F(AnyCodePageReadme, BothSectionsNameEveryKeyOfTheSettingsFile) {
  // Every entry of kMoreKeys is added, so a new key fails this test until both sections name it.
  std::vector<const char*> keys = {texts::kKeyLevel, texts::kKeySoundFile, texts::kKeySoundEnable,
                                   texts::kKeyLanguage};
  for (const TMoreKey& key : kMoreKeys) keys.push_back(key.name);
  const std::vector<Section> sections = Sections();
  ASSERT_EQ(2u, sections.size());
  for (const Section& section : sections) {
    for (const char* key : keys) {
      // Key names are ASCII, so they are widened and searched for as plain substrings.
      EXPECT_NE(std::wstring::npos, section.text.find(Ascii(key)))
          << "the " << section.name << " section names " << key;
    }
  }
}

TEST_F(AnyCodePageReadme, BothSectionsTellTheSameThings) {
  struct Says {
    const char* what;
    const wchar_t* japanese;
    const wchar_t* english;
  };
  // Wide copies are kept in named strings because the table below holds only their c_str()
  // pointers.
  const std::wstring home = Ascii(texts::kHome), issues = Ascii(texts::kIssues);
  const Says table[] = {
      {"Escape in the settings window ends Kuvella", L"Esc キーを押しても終了します",
       L"Escape ends Kuvella"},
      {"the contact heading", L"■ 連絡先と最新情報", L"Contact and news"},
      {"the home page", home.c_str(), home.c_str()},
      {"the issue tracker there", issues.c_str(), issues.c_str()},
      {"the program in the folder", L"kuvella.exe", L"kuvella.exe"},
      {"the read-me in the folder", L"readme.txt", L"readme.txt"},
      {"the sound in the folder", L"snap.wav", L"snap.wav"},
      {"the settings file in the folder", L"kuvella.ini", L"kuvella.ini"},
  };
  const std::vector<Section> sections = Sections();
  ASSERT_EQ(2u, sections.size());
  for (const Says& s : table) {
    // Sections() returns the Japanese section first and the English one second.
    EXPECT_NE(std::wstring::npos, sections[0].text.find(s.japanese))
        << "the Japanese section: " << s.what;
    EXPECT_NE(std::wstring::npos, sections[1].text.find(s.english))
        << "the English section: " << s.what;
  }
}

TEST(HomeAddress, TheReadmeOfTheSourcesNamesItAndTheLineThatSetsIt) {
  // Skipped unless the source tree's location is given.
  const std::string source = FromEnvironment("KUVELLA_SOURCE");
  if (source.empty()) GTEST_SKIP() << "KUVELLA_SOURCE is not set";
  const std::string readme = ReadBytes(WindowsPath(source) + "\\README.md");
  ASSERT_FALSE(readme.empty());
  // README.md is searched as raw bytes; both texts searched for are ASCII.
  EXPECT_NE(std::string::npos, readme.find(texts::kHome));
  EXPECT_NE(std::string::npos, readme.find("`#define KUVELLA_HOME` in `res/Texts.h`"));
}

}  // namespace
}  // namespace kuvella
