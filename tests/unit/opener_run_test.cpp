// What the run of the desktop's opener tells of its end: it succeeded only where the opener
// ran and ended with 0, and it tells that without our descriptors in the opener.
#include "backends/fltk/opener_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

struct OpenerCase {
  const char* name;
  const char* script;  // the opener's body (sh); null: there is no opener on the PATH
  bool succeeded;
};

class OpenerRun : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(OpenerRun, TellsWhetherTheOpenerSucceeded) {
  const testing_support::TemporaryFolder bin;
  if (GetParam().script != nullptr) {
    const std::string opener = (bin.root() / "opener").string();
    std::ofstream(opener) << "#!/bin/sh\n" << GetParam().script << "\n";
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  }
  const char* const path = std::getenv("PATH");
  const std::string kept = path != nullptr ? path : "";
  ::setenv("PATH", bin.root().c_str(), 1);
  const std::optional<backends::OpenerRun> run =
      backends::StartOpener("opener", "https://example.org/");
  ::setenv("PATH", kept.c_str(), 1);
  ASSERT_TRUE(run);
  EXPECT_EQ(::fcntl(run->ending, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_EQ(backends::OpenerSucceeded(*run), GetParam().succeeded);
}

INSTANTIATE_TEST_SUITE_P(
    Openers, OpenerRun,
    ::testing::Values(
        OpenerCase{"succeeds", "exit 0", true},
        // xdg-open's own failure where no program takes the address.
        OpenerCase{"finds_no_program", "exit 3", false},
        OpenerCase{"is_killed", "kill -9 $$", false}, OpenerCase{"is_missing", nullptr, false},
        // Only the three standard descriptors reach it: the pipe of the waiter among the
        // others would keep the window's loop waiting for as long as a browser it starts.
        OpenerCase{"gets_none_of_our_descriptors", "[ ! -e /proc/$$/fd/3 ] || exit 1", true}),
    CaseName());

}  // namespace
