// On Windows, where the game folder takes no new file from the player but the file is theirs to
// write, a save writes the file itself, as a plain write of theirs would, with its journal in
// the player's state folder (%LOCALAPPDATA%\Tagsmith, in the fake home); the next opening puts
// back what a killed write left, and only that. The folder's refusal and the file's are planted
// in the system's calls (faulty_system.h); the calls that fail in turn, the kills and the power
// cuts, on every system, are in crash_during_save_test.cpp.
#include <gtest/gtest.h>

#if defined(_WIN32)

#include <windows.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "files/kept_copy.h"
#include "files/side_file_names.h"
#include "os/calls.h"
#include "tests/unit/case_name.h"
#include "tests/unit/faulty_system.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::FaultySystem;
using testing_support::GameFolder;

// Closes a handle of the test's own on every way out.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  os::Handle ForCalls() const { return reinterpret_cast<os::Handle>(handle_); }

 private:
  HANDLE handle_;
};

constexpr const char* kTarget = "baseq3\\q3config.cfg";
constexpr const char* kState = "Local/Tagsmith";  // in the fake home

std::string Lines(const std::string& value, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += "seta cl_setting" + std::to_string(i) + " " + value + "\r\n";
  return bytes;
}

os::FileId IdOfFile(const std::string& path) {
  const Handle file(::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  EXPECT_TRUE(::GetFileInformationByHandle(file.get(), &info)) << path;
  return os::FileId{info.dwVolumeSerialNumber,
                    std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

std::string KeyOf(const os::FileId& id) { return files::StateKey(id.device, id.index); }

class WindowsWriteInPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Write("baseq3/q3config.cfg", oldBytes);
    faults.folderRefuses = true;
  }

  std::vector<std::string> StateFiles() const {
    return game.home().Exists(kState) ? game.home().Names(kState) : std::vector<std::string>{};
  }
  // The name in the state folder of the kept copy of the configuration file.
  std::string KeptCopyName() const {
    return files::StateFileName(KeyOf(IdOfFile(kTarget)), files::SideKind::KeptCopy);
  }

  GameFolder game;
  FaultySystem faults;
  const std::string oldBytes = Lines("\"old\"", 3000);
};

TEST_F(WindowsWriteInPlace, WritesTheFileItselfAndLeavesNothing) {
  for (const std::string& newBytes : {Lines("\"new\"", 4000), Lines("1", 100)}) {
    const os::FileId before = IdOfFile(kTarget);
    const auto error = files::WriteWholeFile(kTarget, newBytes);
    ASSERT_FALSE(error) << ::testing::PrintToString(*error);
    EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == newBytes) << newBytes.size() << " bytes";
    EXPECT_EQ(IdOfFile(kTarget), before) << "the file was replaced";
    EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
    EXPECT_EQ(StateFiles(), std::vector<std::string>{});
  }
}

// A file the user may not write is refused, as the folder refused the new one.
TEST_F(WindowsWriteInPlace, RefusesAFileTheUserMayNotWrite) {
  faults.fileRefusesWrites = true;
  const auto error = files::WriteWholeFile(kTarget, "new\r\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, files::FileError::Kind::Create);
  EXPECT_EQ(error->call, faults.WriteRefusal().call);
  EXPECT_EQ(error->code, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == oldBytes);
  EXPECT_EQ(StateFiles(), std::vector<std::string>{});
}

// The file read is the one written: where another has been put in its name since, the write
// in place refuses it before a byte is written, and keeps no copy.
TEST_F(WindowsWriteInPlace, RefusesAnotherFileInTheName) {
  auto opened = files::OpenFile(kTarget, files::Purpose::Save);
  ASSERT_TRUE(std::holds_alternative<files::OpenedFile>(opened));
  files::OpenedFile& file = std::get<files::OpenedFile>(opened);
  ASSERT_TRUE(std::holds_alternative<files::Bytes>(file.Read()));
  game.Write("baseq3/other.cfg", "bind w +forward\r\n");
  ASSERT_TRUE(::MoveFileExA("baseq3\\other.cfg", kTarget, MOVEFILE_REPLACE_EXISTING));

  const auto error = file.Write("new\r\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, files::FileError::Kind::Create) << ::testing::PrintToString(*error);
  EXPECT_EQ(error->call, "GetFileInformationByHandle");
  EXPECT_EQ(error->code, 0);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "bind w +forward\r\n");
  EXPECT_EQ(StateFiles(), std::vector<std::string>{});
}

// Where the state folder is: %LOCALAPPDATA%\Tagsmith, on Windows XP below %USERPROFILE%. Without
// one the folder's refusal stands.
struct StatePlace {
  const char* name;
  const char* localAppData;  // in the fake home; nullptr: unset
  const char* userProfile;   // the same
  const char* stateFolder;   // where the journal is kept; nullptr: nowhere
};

class WindowsStateFolder : public WindowsWriteInPlace,
                           public ::testing::WithParamInterface<StatePlace> {};

TEST_P(WindowsStateFolder, KeepsTheJournalOrTheFolderRefuses) {
  const StatePlace& c = GetParam();
  for (const auto& [variable, value] :
       {std::pair{"LOCALAPPDATA", c.localAppData}, std::pair{"USERPROFILE", c.userProfile}}) {
    if (value != nullptr) {
      game.home().Point(variable, value);
    } else {
      ASSERT_TRUE(::SetEnvironmentVariableA(variable, nullptr));
    }
  }
  if (c.userProfile != nullptr) game.home().MakeDirectory("xp/Local Settings/Application Data");

  const auto error = files::WriteWholeFile(kTarget, "new\r\n");
  if (c.stateFolder != nullptr) {
    ASSERT_FALSE(error) << ::testing::PrintToString(*error);
    EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "new\r\n");
    ASSERT_TRUE(game.home().Exists(c.stateFolder));
    EXPECT_EQ(game.home().Names(c.stateFolder), std::vector<std::string>{});
    return;
  }
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, files::FileError::Kind::Create);
  EXPECT_EQ(error->call, faults.FolderRefusal().call);
  EXPECT_EQ(error->code, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == oldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowsStateFolder,
    ::testing::Values(StatePlace{"local_app_data", "Local", nullptr, "Local/Tagsmith"},
                      StatePlace{"windows_xp", nullptr, "xp",
                                 "xp/Local Settings/Application Data/Tagsmith"},
                      StatePlace{"no_variables", nullptr, nullptr, nullptr},
                      StatePlace{"its_parent_missing", "gone", nullptr, nullptr}),
    CaseName());

// What the file holds when it is next opened, after a write in place was killed (or done, or
// followed by another program's write), and the kept copy that write left.
enum class Left {
  NewThenOld,      // killed midway: the new bytes up to a point, then the old ones
  NewCutPastOld,   // killed past the old end: the new bytes, cut
  NewBeforeCut,    // the shorter new bytes, then the rest of the old ones: killed before the cut
  New,             // the write was done
  Rewritten,       // another program wrote the file since
  WithoutRecord,   // the file as NewThenOld, the copy with no record of ours
  OtherFilesCopy,  // the same, the copy with the record of another file
  NotWritable,     // as NewThenOld, and the player may no longer write the file
};

struct Opening {
  const char* name;
  Left left;
  bool shorter = false;  // the new bytes are fewer than the old ones
};

class WindowsKilledWrite : public WindowsWriteInPlace,
                           public ::testing::WithParamInterface<Opening> {};

TEST_P(WindowsKilledWrite, IsPutBackAtTheNextOpeningOnlyOverItsOwnWrite) {
  const Opening& c = GetParam();
  const std::string newBytes = c.shorter ? Lines("\"new\"", 1000) : Lines("\"new\"", 4000);
  const os::FileId id = IdOfFile(kTarget);
  game.home().MakeDirectory(kState);
  const std::string copy = std::string(kState) + "/" + KeptCopyName();
  {
    const Handle file(::CreateFileA(kTarget, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const Handle kept(::CreateFileA((game.home().root() / copy).string().c_str(),
                                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                                    nullptr));
    ASSERT_TRUE(file.valid() && kept.valid());
    files::KeptCopyRecord record;
    const os::FileId recorded{id.device, id.index + (c.left == Left::OtherFilesCopy)};
    ASSERT_TRUE(files::WriteKeptCopy(file.ForCalls(), kept.ForCalls(), recorded, newBytes, record));
  }
  if (c.left == Left::WithoutRecord) game.home().Write(copy, "bind w \"disconnect\"\r\n");

  const std::size_t half = oldBytes.size() / 2;
  std::string left = newBytes.substr(0, half) + oldBytes.substr(half);
  if (c.left == Left::NewCutPastOld) left = newBytes.substr(0, oldBytes.size() + 1000);
  if (c.left == Left::NewBeforeCut) left = newBytes + oldBytes.substr(newBytes.size());
  if (c.left == Left::New) left = newBytes;
  if (c.left == Left::Rewritten) left = Lines("\"game\"", 2500);
  game.Write("baseq3/q3config.cfg", left);  // the same file, cut and written
  ASSERT_EQ(IdOfFile(kTarget), id);
  faults.fileRefusesWrites = c.left == Left::NotWritable;

  const bool putBack =
      c.left == Left::NewThenOld || c.left == Left::NewCutPastOld || c.left == Left::NewBeforeCut;
  const bool copyStays = !putBack && c.left != Left::New;
  auto opened = files::OpenFile(kTarget);
  if (c.left == Left::NotWritable) {
    ASSERT_TRUE(std::holds_alternative<files::FileError>(opened));
    const files::FileError& error = std::get<files::FileError>(opened);
    EXPECT_EQ(error.kind, files::FileError::Kind::Open);
    EXPECT_EQ(error.call, faults.WriteRefusal().call) << ::testing::PrintToString(error);
    EXPECT_EQ(error.code, ERROR_ACCESS_DENIED) << ::testing::PrintToString(error);
  } else {
    ASSERT_TRUE(std::holds_alternative<files::OpenedFile>(opened))
        << ::testing::PrintToString(std::get<files::FileError>(opened));
    files::OpenedFile& file = std::get<files::OpenedFile>(opened);
    EXPECT_EQ(file.UndidInterruptedSave(), putBack);
    auto read = file.Read();
    ASSERT_TRUE(std::holds_alternative<files::Bytes>(read));
    EXPECT_TRUE(std::get<files::Bytes>(read).view() == (putBack ? oldBytes : left));
  }
  EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == (putBack ? oldBytes : left));
  EXPECT_EQ(game.home().Exists(copy), copyStays);
}

INSTANTIATE_TEST_SUITE_P(
    Left, WindowsKilledWrite,
    ::testing::Values(Opening{"killed_midway", Left::NewThenOld},
                      Opening{"killed_past_the_old_end", Left::NewCutPastOld},
                      Opening{"killed_before_the_cut", Left::NewBeforeCut, true},
                      Opening{"done", Left::New}, Opening{"done_shorter", Left::New, true},
                      Opening{"rewritten_since", Left::Rewritten},
                      Opening{"copy_without_a_record", Left::WithoutRecord},
                      Opening{"copy_of_another_file", Left::OtherFilesCopy},
                      Opening{"file_not_writable", Left::NotWritable}),
    CaseName());

// A copy an earlier opening judged and left is not the write's to delete: a new write in place
// moves it aside, under a name of its own, and it stays.
TEST_F(WindowsWriteInPlace, MovesACopyLeftThereAsideAndKeepsIt) {
  const std::string key = KeyOf(IdOfFile(kTarget));
  const std::string left = "bind w \"disconnect\"\r\n";
  game.home().Write(std::string(kState) + "/" + KeptCopyName(), left);

  const auto error = files::WriteWholeFile(kTarget, "new\r\n");
  ASSERT_FALSE(error) << ::testing::PrintToString(*error);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "new\r\n");
  const std::vector<std::string> names = StateFiles();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(files::IsSideFileName(names[0], key, files::SideKind::KeptCopy)) << names[0];
  EXPECT_EQ(game.home().Read(std::string(kState) + "/" + names[0]), left);
}

}  // namespace

#endif  // _WIN32
