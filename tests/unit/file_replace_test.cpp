// What the atomic save keeps of the file it replaces, besides the bytes.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "config/config_file.h"
#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::GameFolder;

TEST(FileReplace, KeepsThePermissionBits) {
  GameFolder game;
  game.Write("baseq3/q3config.cfg", "old\n");
  const auto file = game.root() / "baseq3/q3config.cfg";
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_FALSE(config::SaveFile("baseq3/q3config.cfg", {"new"}));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "new\r\n");
}

TEST(FileReplace, RewritesTheFileALinkPointsToAndKeepsTheLink) {
  GameFolder game;
  game.Write("shared/q3config.cfg", "old\n");
  game.MakeDirectory("baseq3");
  ASSERT_EQ(::symlink("../shared/q3config.cfg", (game.root() / "baseq3/q3config.cfg").c_str()), 0);
  ASSERT_FALSE(config::SaveFile("baseq3/q3config.cfg", {"new"}));
  struct stat st {};
  ASSERT_EQ(::lstat((game.root() / "baseq3/q3config.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(game.Read("shared/q3config.cfg"), "new\r\n");
  EXPECT_EQ(game.Names("shared"), std::vector<std::string>{"q3config.cfg"});
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

// Only SIGKILL or a power cut can leave a save's temporary file behind; a later save removes
// such leftovers of its own, once older than any save takes, and nothing else.
struct Leftover {
  const char* name;
  std::string entry;  // in baseq3
  int ageMinutes;
  bool removed;
  bool folder = false;
  uid_t owner = 0;  // root only: another user's entry
};

class LeftoverFile : public ::testing::TestWithParam<Leftover> {};

TEST_P(LeftoverFile, ALaterSaveRemovesOnlyItsOwnOldTemporaryFiles) {
  const Leftover& leftover = GetParam();
  if (leftover.owner != 0 && ::geteuid() != 0) GTEST_SKIP() << "needs root to give it away";
  GameFolder game;
  game.Write("baseq3/q3config.cfg", "old\n");
  const std::string entry = "baseq3/" + leftover.entry;
  if (leftover.folder) {
    game.MakeDirectory(entry);
  } else {
    game.Write(entry, "half a save");
  }
  if (leftover.owner != 0) {
    ASSERT_EQ(::lchown(entry.c_str(), leftover.owner, leftover.owner), 0);
  }
  const timespec then{std::time(nullptr) - leftover.ageMinutes * 60L, 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);

  ASSERT_FALSE(config::SaveFile("baseq3/q3config.cfg", {"new"}));
  EXPECT_EQ(game.Exists(entry), !leftover.removed);
  EXPECT_EQ(game.Read("baseq3/q3config.cfg"), "new\r\n");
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

}  // namespace

#endif  // !_WIN32
