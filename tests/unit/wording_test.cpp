// The German words for what the layers below the form report.
#include "ui/wording.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "name/name_style.h"
#include "tests/unit/case_name.h"
#include "tests/unit/refusal_texts.h"

namespace {

using Kind = files::FileError::Kind;
using namespace std::string_literals;
using namespace testing_support;

struct FileErrorCase {
  const char* name;
  Kind kind;
  std::string text;
  bool writeProtected = false;
};

class FileErrorText : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(FileErrorText, NamesTheStepInThePlatformsWords) {
  const FileErrorCase& c = GetParam();
  EXPECT_EQ(ui::FileErrorText({c.kind, "baseq3/q3config.cfg", 0, {}, c.writeProtected}), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileErrorText,
    ::testing::Values(FileErrorCase{"Open", Kind::Open,
                                    "Datei baseq3/q3config.cfg kann nicht ge\xF6"
                                    "ffnet werden"},
                      FileErrorCase{"Create", Kind::Create,
                                    "Datei baseq3/q3config.cfg kann nicht erstellt werden"},
                      FileErrorCase{"Confirm", Kind::Confirm,
                                    "Datei baseq3/q3config.cfg kann nicht erstellt werden"},
                      FileErrorCase{"Replace", Kind::Replace,
                                    "Datei baseq3/q3config.cfg kann nicht erstellt werden"},
                      FileErrorCase{"Write", Kind::Write, "Stream-Write-Fehler"},
                      FileErrorCase{"Flush", Kind::Flush, "Stream-Write-Fehler"},
                      // The file is there: the platform's words are followed by why it
                      // cannot be written.
                      FileErrorCase{"WriteProtected", Kind::Create,
                                    "Datei baseq3/q3config.cfg kann nicht erstellt werden. " +
                                        std::string(msg::kWriteProtected),
                                    true},
                      FileErrorCase{"Held", Kind::Held,
                                    "Datei baseq3/q3config.cfg wird gerade von einem anderen "
                                    "Programm benutzt. Schlie\xDF"
                                    "en Sie das andere Programm, etwa ein zweites Fenster von "
                                    "Tagsmith, und versuchen Sie es dann erneut"}),
    CaseName());

// A refused name's text names the first character the rule refuses: between single quotes
// where it can be seen, in words where it shows as nothing or looks like a blank.
struct CharacterCase {
  const char* name;
  std::string text;
  const name::NameStyle* style;
  std::string character;  // as the text names it
};

class RefusalText : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(RefusalText, NamesTheFirstCharacterTheRuleRefuses) {
  const CharacterCase& c = GetParam();
  const std::optional<name::Breach> breach = name::FirstBrokenRule(c.text, *c.style);
  ASSERT_TRUE(breach.has_value());
  EXPECT_EQ(ui::RefusalText(c.text, *breach), breach->rule == name::BrokenRule::UnsafeByte
                                                  ? UnsafeRefusal(c.character)
                                                  : OutsideStyleRefusal(c.character));
}

constexpr const name::NameStyle* kEsc = &name::kEscStyle;
constexpr const name::NameStyle* kCaret = &name::kCaretStyle;
INSTANTIATE_TEST_SUITE_P(
    Names, RefusalText,
    ::testing::Values(
        // What would end the name line or keep the name from the server, in either style.
        CharacterCase{"Semicolon", "a;quit", kEsc, kSemicolonNamed},
        CharacterCase{"Backslash", "back\\slash", kEsc, kBackslashNamed},
        CharacterCase{"DoubleQuote", "say \"hi\"", kCaret, kDoubleQuoteNamed},
        CharacterCase{"CrLf", "x\r\nunbindall", kEsc, "einen Zeilenumbruch"},
        CharacterCase{"LineFeed", "x\ny", kCaret, "einen Zeilenumbruch"},
        CharacterCase{"Nul", "a\0b"s, kEsc, "ein Steuerzeichen"},
        CharacterCase{"UnsafeAfterAGermanLetter", "\xFC;", kCaret, kSemicolonNamed},
        // What the later releases do not take in a name.
        CharacterCase{"FirstOfTwoGermanLetters", "Sp\xE4t\xFC", kCaret, Shown("\xE4")},
        CharacterCase{"SharpS",
                      "Stra\xDF"
                      "e",
                      kCaret, Shown("\xDF")},
        CharacterCase{"EuroSign", "\x80uro", kCaret, Shown("\x80")},
        CharacterCase{"LowQuote", "\x84Zitat\x93", kCaret, Shown("\x84")},
        CharacterCase{"EscCode",
                      "Player\x1B"
                      "1X",
                      kCaret, "ein ESC-Zeichen"},
        CharacterCase{"Tab", "a\tb", kCaret, "einen Tabulator"},
        CharacterCase{"ControlByte", "a\x01", kCaret, "ein Steuerzeichen"},
        CharacterCase{"Delete", "a\x7F", kCaret, "ein Steuerzeichen"},
        CharacterCase{"UndefinedInTheCodePage", "a\x81", kCaret, "ein Steuerzeichen"},
        CharacterCase{"NoBreakSpace",
                      "a\xA0"
                      "b",
                      kCaret, "ein gesch\xFCtztes Leerzeichen"},
        CharacterCase{"SoftHyphen",
                      "a\xAD"
                      "b",
                      kCaret, "einen bedingten Trennstrich"}),
    CaseName());

// A path comes in the system's bytes (UTF-8 on Linux, the ANSI code page on Windows) and shows
// as its characters in every text that names it; the command line's words too.
TEST(PathInText, EveryTextThatNamesAPathShowsItsCharacters) {
#if defined(_WIN32)
  const std::string word = "J\xFCrgens Quake";
  const std::string folder = "C:\\Spiele\\" + word;
#else
  const std::string word = "J\xC3\xBCrgens Quake";
  const std::string folder = "/home/j\xC3\xBCrgen/" + word;
#endif
  const std::string path = folder + "/baseq3/q3config.cfg";
  using StartKind = config::StartFolderError::Kind;
  const std::string texts[] = {
      ui::FileErrorText({Kind::Open, path}),
      ui::FileErrorText({Kind::Create, path}),
      ui::InfoText({path}, name::kCaretStyle),
      ui::ModsQuestionText({"cpma", word}, "baseq3"),
      ui::ModsQuestionText({"cpma"}, word),
      ui::SavedText({"baseq3", word}),
      ui::StartFolderErrorText({StartKind::Missing}, folder),
      ui::StartFolderErrorText({StartKind::NotAFolder}, folder),
      ui::StartFolderErrorText({StartKind::NotEntered, 13}, folder),
      ui::UnknownOptionText("--" + word),
      ui::NoConfigFileText({folder}),
      ui::NameSetAtStartQuestion({path, config::NameSetting{"X", 1}}),
      ui::NameSetAtStartQuestion({path, std::nullopt}),
      ui::DropAfterNulText(path),
  };
  for (const std::string& text : texts) {
    EXPECT_NE(text.find("J\xFCrgens Quake"), std::string::npos) << text;
  }
}

// The folders looked in follow the message, a line each under a line that says what they
// are, and then what the player can do; without any (no HOME to find them by) the message
// stands alone, as it always was.
TEST(NoConfigFileText, NamesTheFoldersLookedInALineEach) {
  const std::string message(msg::kNoConfigFile);
  const std::string heading = "\nTagsmith hat auch in diesen Ordnern gesucht:";
  const std::string advice = "\n\n" + std::string(msg::kNoConfigFileAdvice);
  EXPECT_EQ(ui::NoConfigFileText({}), message);
  EXPECT_EQ(ui::NoConfigFileText({"/h/.q3a"}), message + heading + "\n\x95\xA0/h/.q3a" + advice);
  EXPECT_EQ(ui::NoConfigFileText({"/a", "/b", "/c"}),
            message + heading + "\n\x95\xA0/a\n\x95\xA0/b\n\x95\xA0/c" + advice);
}

// The question about a NUL is the one it always was where the save writes one file; where it
// writes several, it names the file it is about.
TEST(DropAfterNulText, NamesTheFileOnlyAmongSeveral) {
  const std::string rest =
      " enth\xE4"
      "lt ein Nullzeichen (NUL), an dem das Spiel das Lesen abbricht. Was danach steht, "
      "geht beim Speichern verloren. M\xF6"
      "chten Sie trotzdem speichern?";
  EXPECT_EQ(ui::DropAfterNulText(std::nullopt), "Die Datei q3config.cfg" + rest);
  EXPECT_EQ(ui::DropAfterNulText("/g/cpma/q3config.cfg"), "Die Datei /g/cpma/q3config.cfg" + rest);
}

// The sizes in German figures, the thousands apart by a dot; a "%s" of a path stays as it is,
// and the line's number takes the next place.
TEST(SaveTexts, FillTheFiguresAndThePathInTurn) {
  const std::string question = ui::CommandBufferQuestion(1234567, 999);
  EXPECT_NE(question.find(" 1.234.567 Bytes gro\xDF"), std::string::npos) << question;
  EXPECT_NE(question.find(" 999 Bytes aus"), std::string::npos) << question;
  EXPECT_EQ(ui::CommandBufferQuestion(16365, 16364).find("%s"), std::string::npos);
  const std::string asked =
      ui::NameSetAtStartQuestion({"/g/%s/autoexec.cfg", config::NameSetting{"^1%s", 12}});
  EXPECT_NE(asked.find("Datei /g/%s/autoexec.cfg legt ihn in Zeile 12 auf \x84^1%s\x93 fest."),
            std::string::npos)
      << asked;
}

// A list of thousands of names (mods, the files a save writes) shows the first ten, each cut to
// forty characters, and how many more there are, so that its box fits on the screen.
TEST(ListsOfNames, ShowTheFirstTenAndHowManyMore) {
  std::vector<std::string> mods;
  for (int i = 0; i < 10000; ++i) mods.push_back("mod" + std::to_string(i));
  const std::string many = ui::ModsQuestionText(mods, "baseq3");
  EXPECT_TRUE(
      many.starts_with("Die Mods mod0, mod1, mod2, mod3, mod4, mod5, mod6, mod7, mod8, "
                       "mod9 und 9.990 weitere haben eigene Dateien q3config.cfg."))
      << many;
  mods.resize(10);
  mods[9] = std::string(50, 'x');
  EXPECT_EQ(ui::SavedText(mods),
            "Name gespeichert!\nGespeichert in: mod0, mod1, mod2, mod3, mod4, mod5, mod6, "
            "mod7, mod8 und " +
                std::string(39, 'x') + "\x85");

  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) paths.push_back("/g/m" + std::to_string(i) + "/q3config.cfg");
  std::string listed = "\n\nDateien:";
  for (int i = 0; i < 10; ++i) listed += "\n\x95\xA0/g/m" + std::to_string(i) + "/q3config.cfg";
  EXPECT_EQ(ui::InfoText(paths, name::kCaretStyle), std::string(msg::kInfoText) + listed +
                                                        "\n\x95\xA0"
                                                        "2 weitere\n" +
                                                        std::string(msg::kInfoCaretCodes));
}

// The library's English texts never reach the error box.
TEST(FailureText, IsGermanWhateverTheLibrarySaid) {
  EXPECT_EQ(ui::FailureText(std::bad_alloc()), "Zu wenig Arbeitsspeicher");
  EXPECT_EQ(ui::FailureText(std::bad_array_new_length()), "Zu wenig Arbeitsspeicher");
  EXPECT_EQ(ui::FailureText(std::length_error("basic_string::_M_create")), "Unbekannter Fehler");
}

}  // namespace
