// Saves and loads that fail on real files, as a user (or root) meets them: whatever fails,
// the old file keeps its bytes, no temporary file stays, and the error box says what failed.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

constexpr unsigned kErrorBox = box::kIconError;

// A config larger than the limits below, so that writing its copy fails midway.
std::string BigConfig() {
  std::string bytes;
  for (int i = 0; bytes.size() < 40000; ++i)
    bytes += "seta cl_setting" + std::to_string(i) + " \"1\"\r\n";
  return bytes;
}

// Sets or clears the immutable attribute, which stops even root from changing an entry.
bool SetImmutable(const std::filesystem::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

class SaveFailure : public FormTest {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, config);
    Start();
    ASSERT_TRUE(backend.dialogs.empty());
    window->nameField.SetText(
        "Player\x1B"
        "7");
  }

  // Saves, with a Yes to the question that the file is larger than release 1.32 runs.
  void SaveAll() { Save({box::kIdYes}); }

  // The save failed with this error box, and left everything as it was.
  void ExpectFailedWith(const std::string& text) {
    ASSERT_EQ(backend.dialogs.size(), 2u) << "dialogs: " << ::testing::PrintToString(Texts());
    EXPECT_EQ(backend.dialogs[0].caption, msg::kQuestionCaption);
    EXPECT_EQ(backend.dialogs[1].kind, Dialog::Kind::Box);
    EXPECT_EQ(backend.dialogs[1].flags, kErrorBox);
    EXPECT_EQ(backend.dialogs[1].caption, msg::kAppTitle);
    EXPECT_EQ(backend.dialogs[1].text, text);
    EXPECT_EQ(game.Read(kBaseq3), config);
    EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
  }

  const std::string config = BigConfig();
};

TEST_F(SaveFailure, WriteFailingMidwayKeepsTheOldFile) {
  // The signal's own effect is to end the process: the save must hold it off itself, so that
  // the write fails with EFBIG instead.
  ::signal(SIGXFSZ, SIG_DFL);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = 16 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  SaveAll();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ExpectFailedWith("Stream-Write-Fehler.");
  // The line stays in the list, so the next save writes it.
  SaveAll();
  EXPECT_EQ(game.Read(kBaseq3), config +
                                    "set name \"Player\x1B"
                                    "7\"\r\nset name \"Player\x1B"
                                    "7\"\r\n");
}

TEST_F(SaveFailure, FullFileSystemKeepsTheOldFile) {
  const auto folder = game.root() / "baseq3";
  const std::string moved = game.Read(kBaseq3);
  game.Remove("baseq3");
  game.MakeDirectory("baseq3");
  if (::mount("tagsmith-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  }
  game.Write(kBaseq3, moved);
  SaveAll();
  ExpectFailedWith("Stream-Write-Fehler.");
  game.Remove("baseq3/q3config.cfg");
  ::umount2(folder.c_str(), MNT_DETACH);
}

// A file the player may write, in a folder that takes no new file from them (the game's folder
// of root's, mode 755, with a file of mode 666): it is written in place, as a plain write of
// theirs would, its copy kept in their state folder until the new bytes are on disk.
TEST_F(SaveFailure, FolderThatTakesNoNewFileIsWrittenInPlace) {
  const auto folder = game.root() / "baseq3";
  struct stat before {};
  ASSERT_EQ(::stat(std::string(kBaseq3).c_str(), &before), 0);
  bool immutable = false;
  if (::geteuid() == 0) {
    immutable = SetImmutable(folder, true);
    if (!immutable) GTEST_SKIP() << "this file system has no immutable attribute";
  } else {
    ::chmod(folder.c_str(), 0555);
  }
  SaveAll();
  if (immutable) SetImmutable(folder, false);
  ::chmod(folder.c_str(), 0755);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(backend.dialogs[0].caption, msg::kQuestionCaption);  // its size, which 1.32 skips
  EXPECT_EQ(Texts()[1], msg::kNameSaved);
  EXPECT_EQ(game.Read(kBaseq3), config +
                                    "set name \"Player\x1B"
                                    "7\"\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(std::string(kBaseq3).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
  for (const std::string& name : game.home().Names(".local/state/tagsmith")) {
    EXPECT_EQ(name.find(".tagsmith-"), std::string::npos) << name << " was left";
  }
}

TEST_F(SaveFailure, TargetThatCannotBeReplacedKeepsItsBytes) {
  const auto file = game.root() / kBaseq3;
  if (::geteuid() != 0 || !SetImmutable(file, true)) {
    GTEST_SKIP() << "needs root and a file system with the immutable attribute";
  }
  SaveAll();
  SetImmutable(file, false);
  // The file is there: the platform's words are followed by why it cannot be written.
  ExpectFailedWith("Datei baseq3/q3config.cfg kann nicht erstellt werden. " +
                   std::string(msg::kWriteProtected) + ".");
}

class UnreadableConfig : public FormTest {};

TEST_F(UnreadableConfig, ShowsTheOpenErrorAndStaysOpen) {
  game.Write(kBaseq3, "seta a 1\n");
  game.MakeUnreadable(kBaseq3);
  Start();
  ASSERT_EQ(backend.dialogs.size(), 1u);
  EXPECT_EQ(backend.dialogs[0].flags, kErrorBox);
  EXPECT_EQ(backend.dialogs[0].text,
            "Datei baseq3/q3config.cfg kann nicht ge\xF6"
            "ffnet werden.");
  EXPECT_FALSE(backend.closed);
  EXPECT_TRUE(LinesText().empty());
}

// The list never held the file's lines: writing it would leave the new name alone in the file.
// The save reads the file again, and while it cannot, writes nothing and keeps the line.
TEST_F(UnreadableConfig, SaveAfterAFailedLoadNeverReplacesTheFileByTheNameAlone) {
  game.Write(kBaseq3, "seta a 1\n");
  game.MakeUnreadable(kBaseq3);
  Start();
  window->nameField.SetText("N7");
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Datei baseq3/q3config.cfg kann nicht ge\xF6"
                                              "ffnet werden."});
  EXPECT_EQ(LinesText(), "set name \"N7\"\r\n");

  // Once the file can be read, the save keeps its lines, then both name lines.
  game.Remove(kBaseq3);
  game.Write(kBaseq3, "seta a 1\n");
  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
  EXPECT_EQ(game.Read(kBaseq3), "seta a 1\r\nset name \"N7\"\r\nset name \"N7\"\r\n");
}

}  // namespace

#endif  // !_WIN32
