// A DLL planted beside kuvella.exe is never loaded. Windows looks in the program's folder
// first for every DLL that is not one of its known DLLs, so the import table may name only
// known DLLs, and whatever Kuvella loads later comes from the system folder.
#include "TestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

namespace e2e {
namespace {

// ---- The import table ------------------------------------------------------------------------

// Known DLLs (HKLM\System\CurrentControlSet\Control\Session Manager\KnownDLLs): Windows maps
// them from its system folder whatever lies beside the program. They are exactly what
// kuvella.exe needs at start:
const char* const kAllowedImports[] = {
    "kernel32.dll",  // the process, files, the settings file, the loader, one Kuvella at a time
    "user32.dll",    // windows, menus, timers, the message loop, the pause key
    "advapi32.dll",  // the start at log-on's value under the user's Run key
    "gdi32.dll",     // the settings window's font and brush
    "shell32.dll",   // the tray icon, opening readme.txt
    "comdlg32.dll",  // the sound file's open dialog
    "msvcrt.dll",    // the C runtime MinGW builds on
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The DLL names an executable's import and delay-import directories hold, read from the file.
class PeImports {
 public:
  explicit PeImports(std::string image) : image_(std::move(image)) {
    const auto dos = At<IMAGE_DOS_HEADER>(0);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("no MZ header");
    const auto nt = static_cast<std::size_t>(dos.e_lfanew);
    if (At<DWORD>(nt) != IMAGE_NT_SIGNATURE) throw std::runtime_error("no PE header");
    const auto file = At<IMAGE_FILE_HEADER>(nt + sizeof(DWORD));
    const std::size_t optional = nt + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
    IMAGE_DATA_DIRECTORY imports{}, delayed{};
    switch (At<WORD>(optional)) {
      case IMAGE_NT_OPTIONAL_HDR32_MAGIC: {
        const auto h = At<IMAGE_OPTIONAL_HEADER32>(optional);
        Directories(h.DataDirectory, h.NumberOfRvaAndSizes, imports, delayed);
        imageBase_ = h.ImageBase;
        break;
      }
      case IMAGE_NT_OPTIONAL_HDR64_MAGIC: {
        const auto h = At<IMAGE_OPTIONAL_HEADER64>(optional);
        Directories(h.DataDirectory, h.NumberOfRvaAndSizes, imports, delayed);
        imageBase_ = h.ImageBase;
        break;
      }
      default: throw std::runtime_error("unknown optional header");
    }
    const std::size_t sections = optional + file.SizeOfOptionalHeader;
    for (WORD i = 0; i < file.NumberOfSections; ++i) {
      sections_.push_back(At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER)));
    }
    if (imports.VirtualAddress) {
      for (std::size_t at = Offset(imports.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto d = At<IMAGE_IMPORT_DESCRIPTOR>(at);
        if (d.Name == 0) break;
        names_.push_back(StringAt(Offset(d.Name)));
      }
    }
    if (delayed.VirtualAddress) {
      for (std::size_t at = Offset(delayed.VirtualAddress);; at += sizeof(IMAGE_DELAYLOAD_DESCRIPTOR)) {
        const auto d = At<IMAGE_DELAYLOAD_DESCRIPTOR>(at);
        if (d.DllNameRVA == 0) break;
        // Old tools wrote addresses instead of RVAs; bit 0 of the attributes says which.
        const ULONGLONG rva = (d.Attributes.AllAttributes & 1) ? d.DllNameRVA : d.DllNameRVA - imageBase_;
        names_.push_back(StringAt(Offset(static_cast<DWORD>(rva))));
      }
    }
  }

  const std::vector<std::string>& names() const { return names_; }

 private:
  template <class T>
  T At(std::size_t offset) const {
    if (offset > image_.size() || image_.size() - offset < sizeof(T)) {
      throw std::runtime_error("the file ends inside a header");
    }
    T value;
    std::memcpy(&value, image_.data() + offset, sizeof value);
    return value;
  }

  static void Directories(const IMAGE_DATA_DIRECTORY* dirs, DWORD count, IMAGE_DATA_DIRECTORY& imports,
                          IMAGE_DATA_DIRECTORY& delayed) {
    if (count > IMAGE_DIRECTORY_ENTRY_IMPORT) imports = dirs[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (count > IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT) delayed = dirs[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT];
  }

  std::size_t Offset(DWORD rva) const {
    for (const IMAGE_SECTION_HEADER& s : sections_) {
      const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
      if (rva >= s.VirtualAddress && rva - s.VirtualAddress < size) {
        return rva - s.VirtualAddress + s.PointerToRawData;
      }
    }
    throw std::runtime_error("an address outside every section");
  }

  std::string StringAt(std::size_t offset) const {
    if (offset >= image_.size()) throw std::runtime_error("a name outside the file");
    const std::size_t end = image_.find('\0', offset);
    if (end == std::string::npos) throw std::runtime_error("an unterminated name");
    return image_.substr(offset, end - offset);
  }

  std::string image_;
  ULONGLONG imageBase_ = 0;
  std::vector<IMAGE_SECTION_HEADER> sections_;
  std::vector<std::string> names_;
};

// The executable the tests run, and the shipped 32-bit one where this machine runs another.
std::vector<std::string> ExecutablesToCheck() {
  std::vector<std::string> exes{DistDir() + "\\kuvella.exe"};
  if (const char* shipped = std::getenv("KUVELLA_SHIPPED_DIST"); shipped && *shipped) {
    const std::string exe = WindowsPath(shipped) + "\\kuvella.exe";
    if (Lower(exe) != Lower(exes.front())) exes.push_back(exe);
  }
  return exes;
}

TEST(DllPlanting, ImportTableNamesOnlyKnownDlls) {
  const std::set<std::string> allowed(std::begin(kAllowedImports), std::end(kAllowedImports));
  for (const std::string& exe : ExecutablesToCheck()) {
    SCOPED_TRACE(exe);
    const std::string image = ReadWholeFile(exe);
    ASSERT_FALSE(image.empty()) << "cannot read it";
    const PeImports imports(image);
    EXPECT_FALSE(imports.names().empty()) << "no imports found: the reader is wrong";
    for (const std::string& dll : imports.names()) {
      EXPECT_TRUE(allowed.count(Lower(dll))) << dll << " would be taken from beside the program";
    }
  }
}

// ---- Planted DLLs, end to end ----------------------------------------------------------------

// The DLLs Kuvella loads that are not known DLLs, each planted by the test as a fake of ours.
const char* const kPlanted[] = {"dwmapi.dll", "winmm.dll"};

// Tells Wine's loader to prefer DLL files on disk for kuvella.exe while it lives: Wine then
// searches the program's folder first, as Windows does for DLLs that are not known DLLs (by
// default it takes its own builtin DLLs). WINEDLLOVERRIDES set by this process would reach
// the child's later loads but not its import table (seen with Wine 8); this key reaches both.
class PreferDllsOnDisk {
 public:
  PreferDllsOnDisk() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      throw std::runtime_error("cannot create the loader's override key");
    }
    for (const char* dll : kPlanted) {
      const std::string name(dll, std::strlen(dll) - 4);  // without ".dll"
      static const char kOrder[] = "native,builtin";
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kOrder), sizeof kOrder);
    }
    RegCloseKey(key);
  }
  ~PreferDllsOnDisk() {
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\kuvella.exe");
  }
  PreferDllsOnDisk(const PreferDllsOnDisk&) = delete;
  PreferDllsOnDisk& operator=(const PreferDllsOnDisk&) = delete;

 private:
  static constexpr char kKey[] = "Software\\Wine\\AppDefaults\\kuvella.exe\\DllOverrides";
};

// The marker files in a folder: one per planted DLL that was loaded.
std::vector<std::string> MarkersIn(const std::string& folder) {
  std::vector<std::string> found;
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((folder + "\\*.loaded").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return found;
  do found.push_back(fd.cFileName);
  while (FindNextFileA(find, &fd));
  FindClose(find);
  return found;
}

std::string PlantedDir() {
  const char* dir = std::getenv("KUVELLA_PLANTED");
  if (!dir || !*dir) throw std::runtime_error("KUVELLA_PLANTED is not set: run through ctest");
  return WindowsPath(dir);
}

class DllPlantingTest : public KuvellaTest {
 protected:
  void SetUp() override {
    KuvellaTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* dll : kPlanted) {
      ASSERT_TRUE(CopyFileA((PlantedDir() + "\\" + dll).c_str(), (Folder() + "\\" + dll).c_str(), FALSE))
          << dll << ": " << GetLastError();
    }
  }
};

TEST_F(DllPlantingTest, DllsBesideTheProgramAreNeverLoaded) {
  const PreferDllsOnDisk preferPlanted;
  WriteIni("[Setting]\r\nMagneticLevel=8\r\nSoundEnable=1\r\n");

  // The size of the place it is moved to: if Kuvella sees it resting here first, the move is
  // still a move and not a resize of three edges.
  TestWindow probe(MakeRect(200, 200, 600, 500));
  Kuvella& k = Start();
  // A snap with the sound on: the visible-frame query and the sound both run.
  EXPECT_TRUE(SnapsTo(probe, MakeRect(5, 100, 405, 400), MakeRect(0, 100, 400, 400)));
  CloseAndWait(k);

  EXPECT_EQ(std::vector<std::string>{}, MarkersIn(Folder())) << "planted DLLs were loaded";
}

TEST_F(DllPlantingTest, APlantedDllLeavesItsMarkWhenLoaded) {
  // The check above means something only if loading a planted DLL leaves a marker. Loaded
  // under another name: this process may hold the system's DLL of the same name already.
  for (const char* dll : kPlanted) {
    SCOPED_TRACE(dll);
    const std::string copy = "control-" + std::string(dll);
    ASSERT_TRUE(CopyFileA((Folder() + "\\" + dll).c_str(), (Folder() + "\\" + copy).c_str(), FALSE));
    HMODULE m = LoadLibraryA((Folder() + "\\" + copy).c_str());
    ASSERT_NE(nullptr, m) << GetLastError();
    FreeLibrary(m);
    EXPECT_TRUE(FileExists(Folder() + "\\" + copy + ".loaded"));
  }
}

}  // namespace
}  // namespace e2e
