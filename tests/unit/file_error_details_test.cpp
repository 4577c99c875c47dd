// A failed read or save names, for developers, the call that failed and the error code it
// left, besides the kind and the path that the user's message is made of.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "files/files.h"
#include "os/paths.h"
#include "tests/unit/case_name.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/game_folder.h"

namespace {

using files::FileError;
using testing_support::GameFolder;

// Relative, and handed as it stands to mkfifo and symlink below, so the cases work only while the
// game folder is the working directory.
constexpr const char* kTarget = "baseq3/q3config.cfg";

enum class Operation { Read, Save };

// One row of the tables below. `writeProtected` comes last and has a default, so only a row that
// expects it has to name it.
struct FailureCase {
  const char* name;
  std::function<void(const GameFolder&)> make;
  Operation operation;
  const char* path;
  FileError::Kind kind;
  const char* call;
  // 0 where no call failed and the file was refused for what a successful call told about it.
  int code;
  bool writeProtected = false;
};

class FileErrorDetails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FileErrorDetails, NameTheFailingCallAndItsCode) {
  const FailureCase& failure = GetParam();
  GameFolder game;
  failure.make(game);
  const std::string path = os::NativePath(failure.path);
  // Stays empty when the operation succeeds, which the ASSERT below turns into a failure before
  // anything dereferences it.
  std::optional<FileError> error;
  if (failure.operation == Operation::Read) {
    // A read can fail at two stages, opening and reading; whichever fails first supplies the
    // error, and the `call` compared below tells them apart.
    auto opened = files::OpenFile(path);
    if (auto* failed = std::get_if<FileError>(&opened)) {
      error = *failed;
    } else {
      auto read = std::get<files::OpenedFile>(opened).Read();
      if (auto* readFailed = std::get_if<FileError>(&read)) error = *readFailed;
    }
  } else {
    error = files::WriteWholeFile(path, "new\r\n");
  }
  ASSERT_TRUE(error) << "it did not fail";
  const std::string shown = ::testing::PrintToString(*error);
  EXPECT_EQ(error->kind, failure.kind) << shown;
  EXPECT_EQ(error->path, path) << shown;
  EXPECT_EQ(error->call, failure.call) << shown;
  EXPECT_EQ(error->code, failure.code) << shown;
  EXPECT_EQ(error->writeProtected, failure.writeProtected) << shown;
}

// Leaves even the folder "baseq3" unmade. That is why Windows gives ERROR_PATH_NOT_FOUND, not
// ERROR_FILE_NOT_FOUND; POSIX has ENOENT for both.
void Nothing(const GameFolder&) {}

#if defined(_WIN32)
// The attribute is set after the write, as a file that is already read-only would refuse the
// bytes.
void ReadOnly(const GameFolder& game) {
  game.Write(kTarget, "old\r\n");
  ::SetFileAttributesA(os::NativePath(kTarget).c_str(), FILE_ATTRIBUTE_READONLY);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FileErrorDetails,
    ::testing::Values(FailureCase{"missing_file", Nothing, Operation::Read, kTarget,
                                  FileError::Kind::Open, "CreateFileA", ERROR_PATH_NOT_FOUND},
                      // Asked before any call could refuse it, and none failed.
                      FailureCase{"read_only_file", ReadOnly, Operation::Save, kTarget,
                                  FileError::Kind::Create, "GetFileAttributesA", 0, true}),
    CaseName());
#else
// Nobody holds the writing end, so an open that waited for a writer would hang the test instead of
// failing it.
void Fifo(const GameFolder& game) {
  game.MakeDirectory("baseq3");
  ASSERT_EQ(::mkfifo(kTarget, 0644), 0);
}

// A directory can be opened for reading, so the refusal has to come from the file's type.
void Folder(const GameFolder& game) { game.MakeDirectory(kTarget); }

// A link's text is resolved from the folder the link is in, so "q3config.cfg" inside "baseq3"
// names the link itself and following it never ends: ELOOP.
void LinkLoop(const GameFolder& game) {
  game.MakeDirectory("baseq3");
  ASSERT_EQ(::symlink("q3config.cfg", kTarget), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FileErrorDetails,
    ::testing::Values(
        FailureCase{"missing_file", Nothing, Operation::Read, kTarget, FileError::Kind::Open,
                    "openat", ENOENT},
        // The calls succeed; what fstat tells refuses the file.
        FailureCase{"fifo", Fifo, Operation::Read, kTarget, FileError::Kind::Open, "fstat", 0},
        FailureCase{"folder", Folder, Operation::Read, kTarget, FileError::Kind::Open, "fstat", 0},
        // A save opens the file first, as it reads it before it writes.
        FailureCase{"save_into_missing_folder", Nothing, Operation::Save, kTarget,
                    FileError::Kind::Open, "openat", ENOENT},
        FailureCase{"save_through_link_loop", LinkLoop, Operation::Save, kTarget,
                    FileError::Kind::Open, "readlinkat", ELOOP}),
    CaseName());
#endif

}  // namespace
