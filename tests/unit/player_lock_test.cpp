// Two Tagsmith windows are kept apart by a lock that only the player can take, their state
// folder's own: another user who may read the configuration file (a
// home of 755 and a file of 644, as Debian makes them) can flock the file itself, and every
// load and save goes on as if nothing held it. Where another program holds the player's lock
// all the same, the box says so and the name waits for the next save.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

constexpr const char* kOtherUser = "tagsmith-test-other";

// A second user of this system, made for the test (with useradd, as root) and removed after
// it; none where it cannot be made.
class SecondUser {
 public:
  SecondUser() {
    if (::geteuid() != 0) return;
    if (::getpwnam(kOtherUser) == nullptr) {
      const std::string add =
          std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") + kOtherUser +
          " >/dev/null 2>&1";
      made_ = std::system(add.c_str()) == 0;
    }
    if (const passwd* user = ::getpwnam(kOtherUser)) {
      uid_ = user->pw_uid;
      gid_ = user->pw_gid;
    }
  }
  ~SecondUser() {
    if (made_)
      (void)std::system((std::string("userdel ") + kOtherUser + " >/dev/null 2>&1").c_str());
  }
  SecondUser(const SecondUser&) = delete;
  SecondUser& operator=(const SecondUser&) = delete;

  bool exists() const { return uid_ != 0; }
  // In a child process: from now on it is that user.
  void Become() const {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0) ::_exit(2);
  }

 private:
  bool made_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

const std::string kConfig = "seta a 1\r\n";
const std::string kLine =
    "set name \"N\x1B"
    "7\"\r\n";

class PlayersLock : public FormTest {
 protected:
  void SetUp() override { game.Write(kBaseq3, kConfig); }
  void TypeName() {
    window->nameField.SetText(
        "N\x1B"
        "7");
  }
};

TEST_F(PlayersLock, AnotherUsersLockOfTheFileHoldsNothingUp) {
  const SecondUser other;
  if (!other.exists()) GTEST_SKIP() << "needs root to make a second user with useradd";
  ASSERT_EQ(::chmod(game.root().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(std::string(kBaseq3).c_str(), 0644), 0);
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    other.Become();
    const int fd = ::open(std::string(kBaseq3).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(3);
    (void)!::write(locked[1], "l", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  const bool held = ::read(locked[0], &byte, 1) == 1;
  const auto before = std::chrono::steady_clock::now();
  if (held) {
    Start();
    TypeName();
    Save();
  }
  const auto took = std::chrono::steady_clock::now() - before;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(locked[0]);
  ::close(locked[1]);
  ASSERT_TRUE(held) << "the other user could not lock the file";
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
  EXPECT_EQ(game.Read(kBaseq3), kConfig + kLine);
  EXPECT_LT(took, std::chrono::milliseconds(500)) << "the load or the save waited for the lock";
}

// The lock is the state folder's own: a load and a save leave nothing in it.
TEST_F(PlayersLock, HeldByAnotherProgramIsSaidSoAndTheNameWaits) {
  Start();
  ASSERT_TRUE(backend.dialogs.empty());
  EXPECT_FALSE(game.home().Exists(".local")) << "a load left the state folder";
  // Another Tagsmith window that does not let go.
  game.home().MakeDirectory(".local/state/tagsmith");
  const std::string state = (game.home().root() / ".local/state/tagsmith").string();
  ASSERT_EQ(::chmod(state.c_str(), 0700), 0);
  const int other = ::open(state.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  // A window started meanwhile loads all the same: the lock may be held for another file.
  Start();
  EXPECT_TRUE(backend.dialogs.empty());
  EXPECT_EQ(LinesText(), kConfig);
  TypeName();
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Datei baseq3/q3config.cfg wird gerade von einem anderen Programm "
                         "benutzt. Schlie\xDF"
                         "en Sie das andere Programm, etwa ein zweites Fenster von Tagsmith, "
                         "und versuchen Sie es dann erneut."});
  EXPECT_EQ(game.Read(kBaseq3), kConfig);
  ::close(other);

  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
  EXPECT_EQ(game.Read(kBaseq3), kConfig + kLine + kLine);
  EXPECT_EQ(game.home().Names(".local/state/tagsmith"), std::vector<std::string>{});
}

}  // namespace

#endif  // !_WIN32
