// Another user who may write the game folder swaps the configuration file for a link to a
// file of the person saving, at each point of a save in turn and before it: the person's other
// file keeps its bytes, and a save that reports success wrote the file it read before the swap
// came. Run as root, which gives the two users' ids to two child processes; the swap comes
// before a call of the save in turn (faulty_system.h).
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "files/files.h"
#include "tests/unit/case_name.h"
#include "tests/unit/faulty_system.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::CallAction;
using testing_support::FaultySystem;
using testing_support::GameFolder;

constexpr uid_t kVictim = 61001;
constexpr uid_t kAttacker = 61002;
constexpr gid_t kShared = 61000;  // the group both belong to, which may write the game folder

constexpr const char* kTarget = "baseq3/q3config.cfg";
constexpr const char* kStolen = "baseq3/.stolen";
constexpr const char* kOtherFile = "home/.bashrc";
const std::string kOtherBytes = "echo the victim's own\n";
const std::string kOldBytes = "seta a 1\r\n" + std::string(100000, 'o') + "\r\n";
const std::string kNewBytes = kOldBytes + "set name \"N\"\r\n";
const std::string kAttackersLines = "seta b 2\r\n";

void Become(uid_t user) {
  if (::setgroups(1, &kShared) != 0 || ::setgid(kShared) != 0 || ::setuid(user) != 0) {
    ::_exit(2);
  }
}

struct Layout {
  const char* name;
  bool secondName;  // a hard link beside the file: the save writes it in place
};

class SwappedLink : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    ASSERT_EQ(::chmod(game.root().c_str(), 0755), 0);
    game.Write(kOtherFile, kOtherBytes);
    game.Write(kTarget, kOldBytes);
    ASSERT_EQ(::chown("home", kVictim, kVictim), 0);
    ASSERT_EQ(::chown(kOtherFile, kVictim, kVictim), 0);
    ASSERT_EQ(::chown("baseq3", kVictim, kShared), 0);
    ASSERT_EQ(::chmod("baseq3", 0775), 0);
    ASSERT_EQ(::chown(kTarget, kVictim, kShared), 0);
    if (GetParam().secondName) {
      ASSERT_EQ(::link(kTarget, "baseq3/q3config.cfg.2"), 0);
    }
  }

  // The victim saves while the attacker swaps the link in just before the victim's call
  // number `swapAt` (0: before the save begins). Gives whether the save reached that call,
  // and what the save said: empty when it saved.
  std::pair<bool, std::string> SaveWhileSwapping(int swapAt) {
    int go[2], done[2], result[2];
    if (::pipe(go) != 0 || ::pipe(done) != 0 || ::pipe(result) != 0) return {false, "no pipe"};
    const pid_t attacker = ::fork();
    if (attacker == 0) {
      for (int end : {go[1], done[0], result[0], result[1]}) ::close(end);
      Become(kAttacker);
      char byte = 0;
      if (::read(go[0], &byte, 1) == 1) {
        const std::string other = (game.root() / kOtherFile).string();
        if (::symlink(other.c_str(), "baseq3/.planted") != 0 || ::rename(kTarget, kStolen) != 0 ||
            ::rename("baseq3/.planted", kTarget) != 0) {
          ::_exit(3);
        }
        (void)!::write(done[1], "d", 1);
      }
      ::_exit(0);
    }
    char byte = 0;
    if (swapAt == 0) {
      (void)!::write(go[1], "g", 1);
      (void)!::read(done[0], &byte, 1);
    }
    const pid_t victim = ::fork();
    if (victim == 0) {
      for (int end : {go[0], done[1], result[0]}) ::close(end);
      Become(kVictim);
      // Their own home, where a write in place keeps its copy.
      ::setenv("HOME", (game.root() / "home").c_str(), 1);
      int calls = 0;
      bool reached = swapAt == 0;
      std::optional<files::FileError> error;
      {
        FaultySystem faults;
        faults.before = [&](std::string_view) {
          if (++calls == swapAt) {
            reached = true;
            char ack = 0;
            (void)!::write(go[1], "g", 1);
            (void)!::read(done[0], &ack, 1);
          }
          return CallAction::Run;
        };
        error = files::WriteWholeFile(kTarget, kNewBytes);
      }
      const std::string said =
          std::string(reached ? "r" : "-") + (error ? ::testing::PrintToString(*error) : "");
      (void)!::write(result[1], said.data(), said.size());
      ::_exit(0);
    }
    for (int end : {go[0], go[1], done[0], done[1], result[1]}) ::close(end);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) > 0;) {
      said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(result[0]);
    int status = 0;
    ::waitpid(victim, nullptr, 0);
    ::waitpid(attacker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {false, "the attacker failed"};
    if (said.empty()) return {false, "the victim failed"};
    return {said[0] == 'r', said.substr(1)};
  }

  // Which bytes a file holds, short enough to read in a failure message.
  std::string Held(const std::string& file) const {
    const std::string bytes = game.Read(file);
    if (bytes == kOldBytes) return "old";
    if (bytes == kNewBytes) return "new";
    return std::to_string(bytes.size()) + " other bytes";
  }

  GameFolder game;
};

TEST_P(SwappedLink, NeverWritesTheOtherFileAndSucceedsOnlyOnTheFileRead) {
  int refused = 0;
  for (int swapAt = 0;; ++swapAt) {
    ASSERT_LT(swapAt, 1000) << "the save never ended";
    const auto [reached, said] = SaveWhileSwapping(swapAt);
    ASSERT_NE(said, "the attacker failed");
    ASSERT_NE(said, "the victim failed");
    EXPECT_EQ(game.Read(kOtherFile), kOtherBytes) << "swapped at call " << swapAt << ": " << said;
    const bool swapped = game.Exists(kStolen);
    EXPECT_EQ(swapped, reached) << "swapped at call " << swapAt;
    // The file the name referred to until the swap: the one the save opened.
    const std::string file = swapped ? kStolen : kTarget;
    EXPECT_EQ(Held(file), said.empty() ? "new" : "old")
        << "swapped at call " << swapAt << ": " << said;
    if (GetParam().secondName) {
      EXPECT_EQ(Held("baseq3/q3config.cfg.2"), Held(file)) << "swapped at call " << swapAt;
    }
    if (!said.empty()) ++refused;
    if (!reached) {
      EXPECT_EQ(said, "") << "the save without a swap failed";
      break;
    }
    // The folder as it was for the next round.
    game.Remove(kTarget);
    ASSERT_EQ(::rename(kStolen, kTarget), 0);
    game.Write(kTarget, kOldBytes);
  }
  EXPECT_GT(refused, 1) << "no swap came before the save wrote";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SwappedLink,
                         ::testing::Values(Layout{"replaced", false}, Layout{"in_place", true}),
                         CaseName());

}  // namespace

#endif  // !_WIN32
