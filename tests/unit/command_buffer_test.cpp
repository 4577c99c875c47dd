// The game puts its whole configuration into its command buffer at once and skips a file that
// does not fit: a save that makes the file larger than the engines that may read it run asks
// first, and a No writes nothing.
#include "config/lines/command_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "ui/wording.h"

namespace {

using namespace testing_support;

constexpr std::string_view kLine = "set name \"N7\"\r\n";

#if defined(_WIN32)
#define LATER_HOME "~/Quake3/baseq3/q3config.cfg"
#else
#define LATER_HOME "~/.config/Quake3/baseq3/q3config.cfg"
#endif

struct SizeCase {
  const char* name;
  const char* config;
  std::size_t size;  // the file's after the save
  bool asks;
};

// A configuration of lines that, with the name line, makes `size` bytes.
std::string ConfigOfSize(std::size_t size) {
  std::string bytes;
  while (bytes.size() + kLine.size() + 1000 < size)
    bytes += "seta cg_x \"" + std::string(986, 'a') + "\"\r\n";
  const std::size_t rest = size - kLine.size() - bytes.size();
  return bytes + "//" + std::string(rest - 4, 'b') + "\r\n";
}

class CommandBuffer : public FormTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CommandBuffer, AsksBeforeAFileLargerThanTheGameRuns) {
  const SizeCase& c = GetParam();
  const std::string config = ConfigOfSize(c.size);
  ASSERT_EQ(config.size() + kLine.size(), c.size);
  WriteAt(c.config, config);
  Start();
  window->nameField.SetText("N7");
  if (!c.asks) {
    Save();
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
    EXPECT_EQ(ReadAt(c.config), config + std::string(kLine));
    return;
  }
  const std::size_t largest = c.config == std::string_view(kBaseq3) ? 16365 : 131071;
  const std::string question = ui::CommandBufferQuestion(c.size, largest);
  Save({box::kIdNo});
  ASSERT_EQ(Texts(), std::vector<std::string>{question});
  EXPECT_EQ(backend.dialogs[0].caption, msg::kQuestionCaption);
  EXPECT_EQ(backend.dialogs[0].flags, box::kIconWarning | box::kYesNo | box::kDefaultButton2);
  EXPECT_EQ(ReadAt(c.config), config);
  EXPECT_EQ(LinesText(), config);
  Save({box::kIdYes});
  EXPECT_EQ(Texts(), (std::vector<std::string>{question, std::string(msg::kNameSaved)}));
  EXPECT_EQ(ReadAt(c.config), config + std::string(kLine));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CommandBuffer,
    ::testing::Values(
        // Release 1.32 may read a file of the start folder: 16,384 bytes less what it queues.
        SizeCase{"StartFolderByteUnder", "baseq3/q3config.cfg", 16364, false},
        SizeCase{"StartFolderAtTheLimit", "baseq3/q3config.cfg", 16365, false},
        SizeCase{"StartFolderByteOver", "baseq3/q3config.cfg", 16366, true},
        SizeCase{"StartFolderAlreadyOver", "baseq3/q3config.cfg", 16380 + kLine.size(), true},
        // Only the maintained engine reads its own home: 128 KiB.
        SizeCase{"LaterHomeOverRelease132s", LATER_HOME, 16366, false},
        SizeCase{"LaterHomeAtTheLimit", LATER_HOME, 131071, false},
        SizeCase{"LaterHomeByteOver", LATER_HOME, 131072, true}),
    CaseName());

TEST(CommandBufferLimits, AreRelease132sBufferOrTheLaterOnes) {
  EXPECT_EQ(config::LargestConfigRun(config::Readers::AllReleases), 16365u);
  EXPECT_EQ(config::LargestConfigRun(config::Readers::LaterEnginesOnly), 131071u);
  EXPECT_EQ(config::LargestAutoexecRun(config::Readers::AllReleases), 16383u);
}

}  // namespace
