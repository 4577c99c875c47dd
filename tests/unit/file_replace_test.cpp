// What the atomic save keeps of the file it replaces, besides the bytes.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <sys/stat.h>
#include <unistd.h>

#include "config/config_file.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::GameFolder;

// The bits are set after the write, so the umask has no say in them. 0640 is meant to differ from
// what a newly created file commonly gets, so a save that forgot to copy the bits would show.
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
  // A link's text is read from the folder the link is in, so this leads from baseq3 up to shared.
  ASSERT_EQ(::symlink("../shared/q3config.cfg", (game.root() / "baseq3/q3config.cfg").c_str()), 0);
  ASSERT_FALSE(config::SaveFile("baseq3/q3config.cfg", {"new"}));
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and never report a link.
  ASSERT_EQ(::lstat((game.root() / "baseq3/q3config.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(game.Read("shared/q3config.cfg"), "new\r\n");
  // One name in each folder also shows that no temporary file stayed behind.
  EXPECT_EQ(game.Names("shared"), std::vector<std::string>{"q3config.cfg"});
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

}  // namespace

#endif  // !_WIN32
