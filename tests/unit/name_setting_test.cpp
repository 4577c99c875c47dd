// What the console runs from a configuration text, and which of it sets the player's name.
#include "config/lines/name_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/case_name.h"

namespace {

using config::ConsoleCommand;
using config::NameSetting;
using namespace std::string_literals;

struct NameCase {
  const char* name;
  std::string text;
  std::optional<NameSetting> expected;
};

class NameSettings : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameSettings, FindsTheLastCommandThatSetsTheName) {
  EXPECT_EQ(config::LastNameSetting(GetParam().text), GetParam().expected);
}

const std::string kLong(1013, 'x');  // with `set name "` in front, 1,023 bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, NameSettings,
    ::testing::Values(
        NameCase{"Empty", "", std::nullopt},
        NameCase{"Seta", "seta name \"Spieler\"\n", NameSetting{"Spieler", 1}},
        NameCase{"Set", "// mine\r\nset name \"A B\"\r\n", NameSetting{"A B", 2}},
        NameCase{"NameCommand", "\n\nname Neo\n", NameSetting{"Neo", 3}},
        NameCase{"AnyCase", "SeTa NaMe \"X\"", NameSetting{"X", 1}},
        NameCase{"SetsAndSetu", "sets name A\nsetu name B\n", NameSetting{"B", 2}},
        NameCase{"QuotedVariableName", "seta \"name\" X", NameSetting{"X", 1}},
        NameCase{"WordsJoined", "set name a  b\tc", NameSetting{"a b c", 1}},
        NameCase{"EmptyValueSetsIt", "set name \"\"", NameSetting{"", 1}},
        NameCase{"LastWins", "seta name A\nseta sensitivity 5\nseta name B\n", NameSetting{"B", 3}},
        // Every kind of break counts one line, as an editor shows them.
        NameCase{"CrOnlyBreaks", "a\rb\rname X\r", NameSetting{"X", 3}},
        NameCase{"CrLfThenLf", "a\r\n\nname X", NameSetting{"X", 3}},
        // A `;` outside quotes ends a command; inside them it is the value's.
        NameCase{"AfterSemicolon", "seta cg_fov 90; seta name \"Z\"", NameSetting{"Z", 1}},
        NameCase{"SemicolonInQuotes", "seta name \"a;b\"", NameSetting{"a;b", 1}},
        NameCase{"SemicolonChainsBoth", "name A;name B", NameSetting{"B", 1}},
        NameCase{"UnclosedQuoteRunsToTheEnd", "seta name \"open;name B",
                 NameSetting{"open;name B", 1}},
        NameCase{"QuoteEndsAWord", "name a\"b c\"", NameSetting{"a b c", 1}},
        // Text a bind or an alias runs later, when a key is pressed or the alias called.
        NameCase{"Bind", "bind n \"name Other\"\n", std::nullopt},
        NameCase{"Alias", "alias nm \"seta name Other\"\n", std::nullopt},
        NameCase{"BindThenOwnCommand", "bind x \"say hi\"; name Me", NameSetting{"Me", 1}},
        // Comments.
        NameCase{"LineComment", "// seta name X\n", std::nullopt},
        NameCase{"CommentAfterWord", "seta name A//B", NameSetting{"A", 1}},
        NameCase{"BlockComment", "/* x */ name A /* y */", NameSetting{"A", 1}},
        NameCase{"UnclosedBlockComment", "/* name A", std::nullopt},
        NameCase{"BlockCommentThatEndsItself", "/*/ name A", NameSetting{"A", 1}},
        NameCase{"SemicolonEndsALineComment", "// old; name A", NameSetting{"A", 1}},
        // Other variables, and commands that do not set it.
        NameCase{"OtherVariable", "seta name_color 1\nseta names A\nseta cl_name B", std::nullopt},
        NameCase{"NameAlonePrints", "name\nset name\n", std::nullopt},
        NameCase{"OtherCommand", "say name X\necho seta name X", std::nullopt},
        NameCase{"HighBytesAreBlanks", "seta\xA0name\xE9X", NameSetting{"X", 1}},
        NameCase{"QuotedHighBytes", "seta name \"J\xF6rg\"", NameSetting{"J\xF6rg", 1}},
        // Reading stops at a NUL.
        NameCase{"AfterNul", "seta name A\n\0seta name B\n"s, NameSetting{"A", 1}},
        // A line over 1,023 bytes: the rest, after the byte that is dropped, runs as a fresh
        // command with a fresh count of quotes.
        NameCase{"LongestLineWhole", "set name \"" + kLong + "\n", NameSetting{kLong, 1}},
        NameCase{"RestOfALongLineRuns", "set name \"" + kLong + "Xname B", NameSetting{"B", 1}},
        NameCase{"RestOfALongBindRuns", "bind k \"" + std::string(1015, 'y') + "-name B",
                 NameSetting{"B", 1}}),
    CaseName());

TEST(ConsoleCommands, SplitsAsTheConsoleRunsThem) {
  const std::vector<ConsoleCommand> expected = {
      {{"seta", "a", "1"}, 1}, {{"bind", "x", "say; hi"}, 1}, {{"b"}, 3}, {{"c"}, 3}};
  EXPECT_EQ(config::ConsoleCommands("seta a 1;;bind x \"say; hi\"\r\n;\n b ;c;"), expected);
}

TEST(ConsoleCommands, CutsALongCommandAfter1023Bytes) {
  const std::string first(1023, 'a');
  const std::vector<ConsoleCommand> expected = {{{first}, 1}, {{"b"}, 1}};
  EXPECT_EQ(config::ConsoleCommands(first + "-b\n"), expected);
}

}  // namespace
