// Windows refuses to open or replace a file that another program holds open without sharing
// it: the error box names the file, and the file keeps its bytes.
#include <gtest/gtest.h>

#if defined(_WIN32)

#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/files.h"
#include "tests/unit/case_name.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

// The file held open by "another program": no sharing at all, as long as this object lives.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& path)
      : handle_(::CreateFileA(path.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  ~HeldOpen() {
    if (held()) ::CloseHandle(handle_);
  }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class HeldConfig : public FormTest {
 protected:
  void SetUp() override { game.Write(kBaseq3, "seta a 1\n"); }
  std::filesystem::path config() const { return game.root() / std::string(kBaseq3); }
};

// What the player reads where another program holds the file.
const std::string kHeldText =
    "Datei baseq3\\q3config.cfg wird gerade von einem anderen Programm benutzt. Schlie\xDF"
    "en Sie das andere Programm, etwa ein zweites Fenster von Tagsmith, und versuchen Sie es "
    "dann erneut.";

TEST_F(HeldConfig, LoadShowsTheOpenErrorAndTheWindowStays) {
  HeldOpen other(config());
  ASSERT_TRUE(other.held());
  Start();
  EXPECT_EQ(Texts(), std::vector<std::string>{kHeldText});
  EXPECT_FALSE(backend.closed);
  EXPECT_TRUE(LinesText().empty());
}

// Another program holds the file while it is saved: for a moment, as a virus scanner or an
// indexer does with a fresh file, the save waits it out; for longer, it says so and the file
// keeps its bytes. The save reads the file before it replaces it, so the form meets the hold
// at the read; the replace alone is held too.
struct HoldCase {
  const char* name;
  DWORD holdMs;  // from just before the save; kForever: until it has ended
  bool saved;
};
constexpr DWORD kForever = INFINITE;

// Releases the file after a while, from a thread of its own, as the other program would.
class ReleaseLater {
 public:
  ReleaseLater(std::unique_ptr<HeldOpen> held, DWORD ms) : held_(std::move(held)), ms_(ms) {
    thread_ = ::CreateThread(nullptr, 0, &ReleaseLater::Run, this, 0, nullptr);
  }
  ReleaseLater(const ReleaseLater&) = delete;
  ReleaseLater& operator=(const ReleaseLater&) = delete;
  ~ReleaseLater() {
    ::WaitForSingleObject(thread_, INFINITE);
    ::CloseHandle(thread_);
  }
  bool started() const { return thread_ != nullptr; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* release = static_cast<ReleaseLater*>(self);
    ::Sleep(release->ms_);
    release->held_.reset();
    return 0;
  }
  std::unique_ptr<HeldOpen> held_;
  DWORD ms_;
  HANDLE thread_;
};

class HeldDuringSave : public HeldConfig, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldDuringSave, WaitsOutAShortHoldAndOtherwiseKeepsTheFile) {
  Start();
  window->nameField.SetText(
      "N\x1B"
      "7");
  auto held = std::make_unique<HeldOpen>(config());
  ASSERT_TRUE(held->held());
  if (GetParam().holdMs == kForever) {
    Save();
    held.reset();
  } else {
    ReleaseLater release(std::move(held), GetParam().holdMs);
    ASSERT_TRUE(release.started());
    Save();
  }
  if (GetParam().saved) {
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
    EXPECT_EQ(game.Read(kBaseq3),
              "seta a 1\r\nset name \"N\x1B"
              "7\"\r\n");
  } else {
    // The save reads the file first and cannot: nothing is written, and the line waits for
    // the next save.
    EXPECT_EQ(Texts(), std::vector<std::string>{kHeldText});
    EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");
    EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
    Save();
    EXPECT_EQ(game.Read(kBaseq3),
              "seta a 1\r\nset name \"N\x1B"
              "7\"\r\nset name \"N\x1B"
              "7\"\r\n");
  }
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

TEST_P(HeldDuringSave, TheReplaceWaitsOutAShortHold) {
  // Opened and read first, as a save does; the hold begins after.
  auto opened = files::OpenFile(config().string());
  ASSERT_TRUE(std::holds_alternative<files::OpenedFile>(opened));
  files::OpenedFile& file = std::get<files::OpenedFile>(opened);
  ASSERT_TRUE(std::holds_alternative<files::Bytes>(file.Read()));
  auto held = std::make_unique<HeldOpen>(config());
  ASSERT_TRUE(held->held());
  std::optional<files::FileError> error;
  if (GetParam().holdMs == kForever) {
    error = file.Write("new\r\n");
    held.reset();
  } else {
    ReleaseLater release(std::move(held), GetParam().holdMs);
    ASSERT_TRUE(release.started());
    error = file.Write("new\r\n");
  }
  if (GetParam().saved) {
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(game.Read(kBaseq3), "new\r\n");
  } else {
    ASSERT_TRUE(error.has_value());
    const std::string shown = ::testing::PrintToString(*error);
    EXPECT_EQ(error->kind, files::FileError::Kind::Replace) << shown;
    EXPECT_EQ(error->path, config().string()) << shown;
    // The hold's own error, not one of the calls after the last try.
    EXPECT_EQ(error->call, "MoveFileExW") << shown;
    EXPECT_TRUE(error->code == ERROR_SHARING_VIOLATION || error->code == ERROR_ACCESS_DENIED)
        << shown;
    EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");
  }
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDuringSave,
                         ::testing::Values(HoldCase{"for_300_ms", 300, true},
                                           HoldCase{"through_the_save", kForever, false}),
                         CaseName());

// A read-only file is refused, and at once: no other program's hold stands in the way, so
// waiting would change nothing. (Windows refuses to replace it; Wine would replace it.)
TEST_F(HeldConfig, ReadOnlyFileIsRefusedWithoutWaiting) {
  Start();
  window->nameField.SetText(
      "N\x1B"
      "7");
  ASSERT_TRUE(::SetFileAttributesA(config().string().c_str(), FILE_ATTRIBUTE_READONLY));
  const DWORD before = ::GetTickCount();
  Save();
  const DWORD took = ::GetTickCount() - before;
  ::SetFileAttributesA(config().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Datei baseq3\\q3config.cfg kann nicht erstellt "
                                              "werden. " +
                                              std::string(msg::kWriteProtected) + "."});
  EXPECT_LT(took, 500u);
  EXPECT_EQ(game.Read(kBaseq3), "seta a 1\n");
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});
}

}  // namespace

#endif  // _WIN32
