// The files a save makes beside its target: only SIGKILL or a power cut can leave one behind,
// and a later save removes such leftovers of its own, once older than any save takes, and
// nothing else. The clock is handed in, so that no test waits or backdates a file.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/side_files_posix.h"
#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::GameFolder;

constexpr const char* kBase = "q3config.cfg";
constexpr const char* kTarget = "baseq3/q3config.cfg";

std::time_t MinutesFromNow(long minutes) { return std::time(nullptr) + minutes * 60; }

struct Leftover {
  const char* name;
  std::string entry;  // in baseq3
  int ageMinutes;
  bool removed;
  bool folder = false;
  uid_t owner = 0;  // root only: another user's entry
};

class LeftoverFile : public ::testing::TestWithParam<Leftover> {};

TEST_P(LeftoverFile, IsRemovedOnlyIfAKilledSaveOfThisFileLeftItLongAgo) {
  const Leftover& leftover = GetParam();
  if (leftover.owner != 0 && ::geteuid() != 0) GTEST_SKIP() << "needs root to give it away";
  GameFolder game;
  game.Write(kTarget, "old\n");
  const std::string entry = "baseq3/" + leftover.entry;
  if (leftover.folder) {
    game.MakeDirectory(entry);
  } else {
    game.Write(entry, "half a save");
  }
  if (leftover.owner != 0) {
    ASSERT_EQ(::lchown(entry.c_str(), leftover.owner, leftover.owner), 0);
  }

  files::posix::RemoveLeftovers("baseq3", kBase, MinutesFromNow(leftover.ageMinutes));
  EXPECT_EQ(game.Exists(entry), !leftover.removed);
  EXPECT_EQ(game.Read(kTarget), "old\n");
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftoverFile,
    ::testing::Values(Leftover{"own_from_two_hours_ago", ".q3config.cfg.aZ09Qx", 120, true},
                      Leftover{"own_from_a_minute_ago", ".q3config.cfg.aZ09Qx", 1, false},
                      Leftover{"copy_of_old_bytes", ".q3config.cfg.old.aZ09Qx", 120, false},
                      Leftover{"of_another_file", ".autoexec.cfg.aZ09Qx", 120, false},
                      Leftover{"five_letters", ".q3config.cfg.aZ09Q", 120, false},
                      Leftover{"not_hidden", "q3config.cfg.aZ09Qx", 120, false},
                      Leftover{"other_characters", ".q3config.cfg.aZ-9Qx", 120, false},
                      Leftover{"a_folder", ".q3config.cfg.aZ09Qx", 120, false, true},
                      Leftover{"another_users", ".q3config.cfg.aZ09Qx", 120, false, false, 65534}),
    CaseName());

// The names a save gives its files, filled in as mkostemp does: the replacement's is that of
// a leftover, the kept copy's is not.
TEST(SideFiles, AReplacementIsALeftoverAndAKeptCopyIsNot) {
  GameFolder game;
  game.Write(kTarget, "old\n");
  std::vector<std::string> made;
  for (const std::string& pattern :
       {files::posix::ReplacementPattern(kBase), files::posix::KeptCopyPattern(kBase)}) {
    std::string path = "baseq3/" + pattern;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    ASSERT_GE(fd, 0) << pattern;
    ::close(fd);
    made.push_back(path);
  }
  files::posix::RemoveLeftovers("baseq3", kBase, MinutesFromNow(120));
  EXPECT_FALSE(game.Exists(made[0])) << made[0];
  EXPECT_TRUE(game.Exists(made[1])) << made[1];
}

TEST(SideFiles, ASaveRemovesTheLeftoversOfItsFile) {
  GameFolder game;
  game.Write(kTarget, "old\n");
  const std::string leftover = "baseq3/.q3config.cfg.aZ09Qx";
  game.Write(leftover, "half a save");
  const timespec then{std::time(nullptr) - 120 * 60, 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), times, 0), 0);

  ASSERT_FALSE(files::WriteWholeFile(kTarget, "new\r\n"));
  EXPECT_FALSE(game.Exists(leftover));
  EXPECT_EQ(game.Read(kTarget), "new\r\n");
}

}  // namespace

#endif  // !_WIN32
