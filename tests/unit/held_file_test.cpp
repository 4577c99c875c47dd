// Windows refuses to open or replace a file that another program holds open without sharing
// it: the error box names the file, and the file keeps its bytes.
#include <gtest/gtest.h>

#if defined(_WIN32)

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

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
  void SetUp() override { game.Write(std::string(kBaseq3), "seta a 1\n"); }
  std::filesystem::path config() const { return game.root() / std::string(kBaseq3); }
};

TEST_F(HeldConfig, LoadShowsTheOpenErrorAndTheWindowStays) {
  HeldOpen other(config());
  ASSERT_TRUE(other.held());
  Start();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Datei baseq3\\q3config.cfg kann nicht ge\xF6"
                                              "ffnet werden."});
  EXPECT_FALSE(backend.closed);
  EXPECT_TRUE(Form1->ListBox1.Items.empty());
}

// A save reads the file again first: held by another program, it cannot, and writes nothing;
// the line waits for the next save.
TEST_F(HeldConfig, SaveWhileItIsHeldWritesNothingAndKeepsTheLine) {
  Start();
  Form1->Edit1.SetText(
      "N\x1B"
      "7");
  {
    HeldOpen other(config());
    ASSERT_TRUE(other.held());
    Save();
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{"Datei baseq3\\q3config.cfg kann nicht ge\xF6"
                                              "ffnet werden."});
  EXPECT_EQ(game.Read(std::string(kBaseq3)), "seta a 1\n");
  EXPECT_EQ(game.Names("baseq3"), std::vector<std::string>{"q3config.cfg"});

  Save();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Name gespeichert!"});
  EXPECT_EQ(game.Read(std::string(kBaseq3)),
            "seta a 1\r\nset name \"N\x1B"
            "7\"\r\nset name \"N\x1B"
            "7\"\r\n");
}

}  // namespace

#endif  // _WIN32
