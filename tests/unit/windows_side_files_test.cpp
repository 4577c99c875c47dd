// On Windows a save puts a new file in the old one's place: the new one takes the old one's
// attributes, and the temporary file a killed save left beside it goes with the next opening of
// the file, while the player's files of a like name, and a save's still at work, stay. Each call
// failed in turn, on every system: crash_during_save_test.cpp.
#include <gtest/gtest.h>

#if defined(_WIN32)

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "tests/unit/case_name.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::GameFolder;

constexpr const char* kTarget = "baseq3\\q3config.cfg";

DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesA(path.c_str()); }

struct AttributeCase {
  const char* name;
  DWORD attributes;
};

class SavedAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(SavedAttributes, StayTheFilesAfterASave) {
  GameFolder game;
  game.Write("baseq3/q3config.cfg", "old\r\n");
  ASSERT_TRUE(::SetFileAttributesA(kTarget, GetParam().attributes));
  const DWORD before = AttributesOf(kTarget);

  const auto error = files::WriteWholeFile(kTarget, "new\r\n");
  ASSERT_FALSE(error) << ::testing::PrintToString(*error);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "new\r\n");
  EXPECT_EQ(AttributesOf(kTarget), before);
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, SavedAttributes,
    ::testing::Values(AttributeCase{"hidden", FILE_ATTRIBUTE_HIDDEN},
                      AttributeCase{"system", FILE_ATTRIBUTE_SYSTEM},
                      AttributeCase{"hidden_and_system",
                                    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                      AttributeCase{"archive", FILE_ATTRIBUTE_ARCHIVE},
                      AttributeCase{"not_indexed", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
                      AttributeCase{"none", FILE_ATTRIBUTE_NORMAL}),
    CaseName());

// A file whose full path comes close to the longest a path may have (MAX_PATH) loads, and is
// saved too, although the names a save makes beside it are longer than its own.
class LongPath : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LongPath, AFileThatLoadsIsSaved) {
  GameFolder game;
  std::string folder = game.root().string();
  const std::size_t length = GetParam();
  // Folders of up to 100 characters, until the file's full path has the length; none of no
  // name, whatever the length of the temporary folder's path.
  const std::size_t fileName = std::string_view("\\q3config.cfg").size();
  while (folder.size() + fileName < length) {
    const std::size_t room = length - fileName - folder.size();  // a separator and a name
    std::size_t name = std::min<std::size_t>(100, room - 1);
    if (room - 1 - name == 1) --name;  // the next folder would have no name
    folder += "\\" + std::string(name, 'd');
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr)) << folder.size();
  }
  const std::string file = folder + "\\q3config.cfg";
  ASSERT_EQ(file.size(), length);
  const HANDLE made = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(made, "old\r\n", 5, &written, nullptr));
  ::CloseHandle(made);

  const auto error = files::WriteWholeFile(file, "new\r\n");
  ASSERT_FALSE(error) << ::testing::PrintToString(*error);
  const HANDLE read = ::CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(read, INVALID_HANDLE_VALUE);
  char bytes[16] = {};
  DWORD got = 0;
  ::ReadFile(read, bytes, sizeof bytes, &got, nullptr);
  ::CloseHandle(read);
  EXPECT_EQ(std::string(bytes, got), "new\r\n");
  WIN32_FIND_DATAA found{};
  const HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  int entries = 0;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.cFileName[0] != '.' || found.cFileName[1] > '.') ++entries;
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  EXPECT_EQ(entries, 1) << "a file was left beside it";
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPath, ::testing::Values(200, 233, 250, 259));

struct Leftover {
  const char* name;
  std::string entry;  // in baseq3
  bool removed;
  bool heldOpen = false;  // by a save at work, without sharing
};

class WindowsLeftover : public ::testing::TestWithParam<Leftover> {};

TEST_P(WindowsLeftover, IsRemovedOnlyIfAKilledSaveOfThisFileLeftIt) {
  GameFolder game;
  game.Write("baseq3/q3config.cfg", "old\r\n");
  const std::string entry = "baseq3\\" + GetParam().entry;
  game.Write("baseq3/" + GetParam().entry, "half a save");
  HANDLE held = INVALID_HANDLE_VALUE;
  if (GetParam().heldOpen) {
    held = ::CreateFileA(entry.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }

  const auto error = files::WriteWholeFile(kTarget, "new\r\n");
  if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
  ASSERT_FALSE(error) << ::testing::PrintToString(*error);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "new\r\n");
  EXPECT_EQ(game.Exists("baseq3/" + GetParam().entry), !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, WindowsLeftover,
    ::testing::Values(
        Leftover{"killed_saves", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", true},
        Leftover{"held_by_a_save_at_work", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false, true},
        Leftover{"backup", ".q3config.cfg.backup", false},
        Leftover{"an_older_programs_name", "tsm1A2B.tmp", false},
        Leftover{"eleven_letters", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Q", false},
        Leftover{"other_characters", ".q3config.cfg.tagsmith-temp.aZ-9QxaZ09Qx", false},
        Leftover{"of_another_file", ".autoexec.cfg.tagsmith-temp.aZ09QxaZ09Qx", false}),
    CaseName());

// A save killed for real: this test program, started again with the folder in its
// environment, saves back and forth there until it is ended from outside, as Windows ends a
// program (TerminateProcess); started so, it does nothing else.
constexpr const char* kSaveUntilKilled = "TAGSMITH_TEST_SAVE_UNTIL_KILLED";

std::string SomeLines(char value) { return std::string(1 << 20, value) + "\r\n"; }

[[maybe_unused]] const bool savesUntilKilled = [] {
  char folder[MAX_PATH];
  if (::GetEnvironmentVariableA(kSaveUntilKilled, folder, sizeof folder) == 0) return false;
  if (!::SetCurrentDirectoryA(folder)) ::ExitProcess(2);
  // Never for long, should the test that started it be gone.
  for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 20000;) {
    (void)files::WriteWholeFile(kTarget, SomeLines('a'));
    (void)files::WriteWholeFile(kTarget, SomeLines('b'));
  }
  ::ExitProcess(3);
}();

// When the file was last written, asked without opening it, which a save at work forbids.
ULONGLONG LastWritten(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return 0;
  return (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

TEST(WindowsKilledSave, LeavesOldOrNewBytesAndItsTemporaryFileGoesWithTheNextSave) {
  GameFolder game;
  game.Write("baseq3/q3config.cfg", SomeLines('o'));
  char self[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameA(nullptr, self, sizeof self), 0u);
  ASSERT_TRUE(::SetEnvironmentVariableA(kSaveUntilKilled, game.root().string().c_str()));
  // Six rounds at least; on a busy machine a kill may land between the saves more often, and
  // the rounds go on until one landed in the middle of one, for a bound of rounds and of time.
  constexpr int kLeastRounds = 6;
  constexpr int kMostRounds = 60;
  constexpr DWORD kMostMs = 90000;
  const DWORD started = ::GetTickCount();
  int leftovers = 0;
  int round = 0;
  for (; round < kLeastRounds ||
         (leftovers == 0 && round < kMostRounds && ::GetTickCount() - started < kMostMs);
       ++round) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = std::string("\"") + self + "\"";
    ASSERT_TRUE(::CreateProcessA(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
    // Once it has saved, it is always somewhere in a save.
    const ULONGLONG before = LastWritten(kTarget);
    for (int waited = 0; LastWritten(kTarget) == before && waited < 300; ++waited) ::Sleep(20);
    ::Sleep(static_cast<DWORD>(round * 37 % 100));
    ASSERT_TRUE(::TerminateProcess(process.hProcess, 9));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    const std::string held = game.Read("baseq3/q3config.cfg");
    EXPECT_TRUE(held == SomeLines('a') || held == SomeLines('b')) << "round " << round;
    if (game.Names("baseq3").size() > 1) ++leftovers;
    ASSERT_FALSE(files::WriteWholeFile(kTarget, SomeLines('o')));
    EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"}) << "round " << round;
  }
  ::SetEnvironmentVariableA(kSaveUntilKilled, nullptr);
  EXPECT_GT(leftovers, 0) << "no kill landed in the middle of a save in " << round << " rounds";
}

}  // namespace

#endif  // _WIN32
