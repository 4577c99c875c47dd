// The command line: the folder it names is the start folder for everything (the file, the
// game's release, the shortcut files); the usage and the version are printed; anything else
// is refused with a message before any window is made, and the start folder stays as it was.
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;
using Kind = ui::Startup::Kind;
namespace fs = std::filesystem;

constexpr std::string_view kRootConfig = "// start folder\r\n";
constexpr std::string_view kSubConfig = "// sub\r\n";

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;  // "$ROOT" stands for the start folder's full path
  Kind kind;
  std::string text = "";          // for Print and Refuse
  const char* written = nullptr;  // for OpenWindow: the file a save then writes
  char escape = '\x1B';
};

class CommandLine : public FormTest, public ::testing::WithParamInterface<CommandLineCase> {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, kRootConfig);
    // A game of release 1.32 or later, with a shortcut beside it.
    game.Write("sub/baseq3/q3config.cfg", kSubConfig);
    game.Write("sub/baseq3/pak8.pk3", "");
    game.Write("sub/Kelvo-Homepage.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    game.Write("-dash/baseq3/q3config.cfg", kSubConfig);
    game.Write("afile", "");
  }

  ui::Startup Read() {
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
      if (const std::size_t at = argument.find("$ROOT"); at != std::string::npos) {
        argument.replace(at, 5, game.root().string());
      }
    }
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return ui::ReadCommandLine(views);
  }
};

TEST_P(CommandLine, StartsInTheFolderItNamesOrSaysWhyNot) {
  const CommandLineCase& c = GetParam();
  const ui::Startup startup = Read();
  EXPECT_EQ(startup.kind, c.kind);
  if (c.kind != Kind::OpenWindow) {
    EXPECT_EQ(startup.text, c.text);
    EXPECT_EQ(startup.exitCode, c.kind == Kind::Print ? 0 : ui::kRefusedExitCode);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), game.root()));
    EXPECT_FALSE(window);
    return;
  }
  Start();
  ClickColour('1');  // "Rot"
  Type("X");
  Save({box::kIdYes});
  EXPECT_EQ(Texts().back(), msg::kNameSaved);
  const std::string line = std::string("set name \"") + c.escape + "1X" + c.escape + "7\"\r\n";
  for (const auto& [file, bytes] :
       {std::pair{std::string(kBaseq3), kRootConfig},
        std::pair{std::string("sub/baseq3/q3config.cfg"), kSubConfig},
        std::pair{std::string("-dash/baseq3/q3config.cfg"), kSubConfig}}) {
    EXPECT_EQ(game.Read(file), std::string(bytes) + (file == c.written ? line : "")) << file;
  }
}

const std::string kHelp = std::string(msg::kUsage);

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        CommandLineCase{"NoArguments", {}, Kind::OpenWindow, "", "baseq3/q3config.cfg"},
        CommandLineCase{
            "RelativeFolder", {"sub"}, Kind::OpenWindow, "", "sub/baseq3/q3config.cfg", '^'},
        CommandLineCase{
            "AbsoluteFolder", {"$ROOT/sub"}, Kind::OpenWindow, "", "sub/baseq3/q3config.cfg", '^'},
        CommandLineCase{"FolderAfterTheEndOfOptions",
                        {"--", "-dash"},
                        Kind::OpenWindow,
                        "",
                        "-dash/baseq3/q3config.cfg"},
        CommandLineCase{"Help", {"--help"}, Kind::Print, kHelp},
        CommandLineCase{"Version", {"--version"}, Kind::Print, "Tagsmith 1.1.0"},
        // The options are read before the folder is looked at.
        CommandLineCase{"HelpAfterAMissingFolder", {"nowhere", "--help"}, Kind::Print, kHelp},
        CommandLineCase{
            "MissingFolder", {"nowhere"}, Kind::Refuse, "Den Spielordner nowhere gibt es nicht."},
        CommandLineCase{"FileForAFolder", {"afile"}, Kind::Refuse, "afile ist kein Ordner."},
        CommandLineCase{"UnknownOption",
                        {"--verbose", "sub"},
                        Kind::Refuse,
                        "Unbekannte Option: --verbose\nHilfe: tagsmith --help"},
        CommandLineCase{"OptionWhereTheFolderStartsWithADash",
                        {"-dash"},
                        Kind::Refuse,
                        "Unbekannte Option: -dash\nHilfe: tagsmith --help"},
        CommandLineCase{"TwoFolders",
                        {"sub", "sub"},
                        Kind::Refuse,
                        "Zu viele Angaben: Tagsmith erwartet h\xF6"
                        "chstens einen Spielordner.\nHilfe: tagsmith --help"}),
    CaseName());

TEST_F(FormTest, ShortcutFilesAreTheGivenFolders) {
  game.Write("sub/baseq3/q3config.cfg", "");
  game.Write("sub/Kelvo-Homepage.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n");
  const std::vector<std::string_view> arguments = {"sub"};
  ASSERT_EQ(ui::ReadCommandLine(arguments).kind, Kind::OpenWindow);
  Start();
  Click(MainWindow::kHomepageButton);  // "Homepage"
  Click(MainWindow::kMailButton);      // "eMail": none in that folder
  ASSERT_EQ(backend.opened.size(), 1u);
  EXPECT_TRUE(fs::equivalent(backend.opened[0], game.root() / "sub/Kelvo-Homepage.url"));
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kMailMissing)});
}

}  // namespace
