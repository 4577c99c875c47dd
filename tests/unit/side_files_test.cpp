// The files a save makes beside its target: only SIGKILL or a power cut can leave one behind,
// and the next opening of the file removes such temporary files of its own, and nothing else:
// not the player's files of a like name, not another user's, not one that a save still at work
// in another window holds.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>
#include <variant>

#include "files/files.h"
#include "files/leftovers.h"
#include "files/side_file_names.h"
#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using files::SideKind;
using testing_support::GameFolder;

constexpr const char* kBase = "q3config.cfg";
constexpr const char* kTarget = "baseq3/q3config.cfg";

enum class Entry { File, Folder, Link, TwoNames, OthersFile, HeldOpen };

struct Leftover {
  const char* name;
  std::string entry;  // in baseq3
  bool removed;
  Entry kind = Entry::File;
};

class LeftoverFile : public ::testing::TestWithParam<Leftover> {};

TEST_P(LeftoverFile, IsRemovedOnlyIfAKilledSaveOfThisFileLeftIt) {
  const Leftover& leftover = GetParam();
  if (leftover.kind == Entry::OthersFile && ::geteuid() != 0) {
    GTEST_SKIP() << "needs root to give it away";
  }
  GameFolder game;
  game.Write(kTarget, "old\n");
  const std::string entry = "baseq3/" + leftover.entry;
  int held = -1;
  switch (leftover.kind) {
    case Entry::Folder:
      game.MakeDirectory(entry);
      break;
    case Entry::Link:
      ASSERT_EQ(::symlink("q3config.cfg", entry.c_str()), 0);
      break;
    case Entry::TwoNames:
      game.Write("baseq3/mine", "the player's");
      ASSERT_EQ(::link("baseq3/mine", entry.c_str()), 0);
      break;
    case Entry::OthersFile:
      game.Write(entry, "half a save");
      ASSERT_EQ(::lchown(entry.c_str(), 65534, 65534), 0);
      break;
    case Entry::HeldOpen:
      // A save of another window at work: it holds the lock of the file it makes.
      game.Write(entry, "half a save");
      held = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
      break;
    case Entry::File:
      game.Write(entry, "half a save");
      break;
  }

  files::RemoveLeftovers(kTarget);
  if (held >= 0) ::close(held);
  EXPECT_EQ(game.Exists(entry), !leftover.removed);
  EXPECT_EQ(game.Read(kTarget), "old\n");
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftoverFile,
    ::testing::Values(
        Leftover{"own_temporary", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", true},
        Leftover{"held_by_a_save_at_work", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false,
                 Entry::HeldOpen},
        // The journal of a write in place is written back, never just removed.
        Leftover{"kept_copy", ".q3config.cfg.tagsmith-old.aZ09QxaZ09Qx", false},
        // The player's own, as `cp -p` or an editor leaves them.
        Leftover{"backup", ".q3config.cfg.backup", false},
        Leftover{"before", ".q3config.cfg.before", false},
        Leftover{"six_letters", ".q3config.cfg.aZ09Qx", false},
        Leftover{"tilde", "q3config.cfg~", false},
        Leftover{"eleven_letters", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Q", false},
        Leftover{"thirteen_letters", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qxy", false},
        Leftover{"other_characters", ".q3config.cfg.tagsmith-temp.aZ-9QxaZ09Qx", false},
        Leftover{"not_hidden", "q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false},
        Leftover{"of_another_file", ".autoexec.cfg.tagsmith-temp.aZ09QxaZ09Qx", false},
        Leftover{"a_folder", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false, Entry::Folder},
        Leftover{"a_link", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false, Entry::Link},
        Leftover{"a_second_name", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false,
                 Entry::TwoNames},
        Leftover{"another_users", ".q3config.cfg.tagsmith-temp.aZ09QxaZ09Qx", false,
                 Entry::OthersFile}),
    CaseName());

// Whatever letters a save draws, its names are those the rule recognises, each of its own
// kind only.
TEST(SideFiles, TheNamesASaveGivesAreTheRulesOwn) {
  for (unsigned char seed : {0, 61, 62, 255}) {
    std::array<unsigned char, files::kSideFileLetters> random{};
    for (std::size_t i = 0; i < random.size(); ++i) {
      random[i] = static_cast<unsigned char>(seed + i * 37);
    }
    const std::string temporary = files::SideFileName(kBase, SideKind::Temporary, random);
    const std::string kept = files::SideFileName(kBase, SideKind::KeptCopy, random);
    EXPECT_TRUE(files::IsSideFileName(temporary, kBase, SideKind::Temporary)) << temporary;
    EXPECT_FALSE(files::IsSideFileName(temporary, kBase, SideKind::KeptCopy)) << temporary;
    EXPECT_TRUE(files::IsSideFileName(kept, kBase, SideKind::KeptCopy)) << kept;
    EXPECT_FALSE(files::IsSideFileName(kept, kBase, SideKind::Temporary)) << kept;
    EXPECT_EQ(files::WithKind(temporary, kBase, SideKind::KeptCopy), kept);
  }
}

}  // namespace

#endif  // !_WIN32
