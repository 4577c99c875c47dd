// "Speichern": the name field becomes a name line appended to the configuration file.
#include <gtest/gtest.h>

#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"
#include "tests/unit/refusal_texts.h"

namespace {

using namespace testing_support;
using namespace std::string_literals;

// Drives the form's name field and save action against a configuration file on disk, then compares
// the dialogs, the field, the line list and the file's bytes. Each fixture writes the file before
// Start(), because the form loads it there. Save() takes the answers to the questions the form
// will ask, and Texts() then gives the texts of that save's dialogs. Two tables of cases cover
// which names are refused and which bring the question about the white terminator. The last
// fixture covers a file with a NUL byte in it.
constexpr std::string_view kConfig = "seta r_mode \"4\"\nbind x \"+attack\"\n";
// The same two lines as the list shows them and as a save writes them. The file starts with bare
// LF, so a test can tell an untouched file (kConfig) from a rewritten one (this text).
constexpr std::string_view kConfigCrLf = "seta r_mode \"4\"\r\nbind x \"+attack\"\r\n";

class SaveCommand : public FormTest {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, kConfig);
    Start();
  }
};

TEST_F(SaveCommand, TypicalRunAddsWhiteAndAppendsTheNameLine) {
  Type("Player");
  ClickColour('1');  // "Rot"
  EXPECT_EQ(window->nameField.Text(),
            "Player\x1B"
            "1");
  // Counted in bytes: six for "Player", then 0x1B and the digit, makes 8. The caret must stand
  // behind the colour code, or the X typed next would land inside or before it.
  EXPECT_EQ(window->nameField.SelStart(), 8);
  Type("X");

  Save({box::kIdYes});

  // ASSERT rather than EXPECT, because the lines below index into the list and must not run when
  // it is shorter.
  ASSERT_EQ(backend.dialogs.size(), 2u);
  const Dialog& question = backend.dialogs[0];
  EXPECT_EQ(question.kind, Dialog::Kind::Box);
  EXPECT_EQ(question.caption, msg::kQuestionCaption);
  EXPECT_EQ(question.flags, box::kIconInformation | box::kYesNo);
  EXPECT_EQ(question.text, msg::kAddWhiteQuestion);
  EXPECT_EQ(backend.dialogs[1].kind, Dialog::Kind::Message);
  EXPECT_EQ(backend.dialogs[1].caption, msg::kAppTitle);
  EXPECT_EQ(backend.dialogs[1].text, msg::kNameSaved);

  // The field itself receives the terminator, not just the file. The literals are split because a
  // hex escape takes every hex digit after it: "\x1B7" would be read as one escape.
  EXPECT_EQ(window->nameField.Text(),
            "Player\x1B"
            "1X\x1B"
            "7");
  EXPECT_EQ(game.Read(kBaseq3), std::string(kConfigCrLf) +
                                    "set name \"Player\x1B"
                                    "1X\x1B"
                                    "7\"\r\n");
}

TEST_F(SaveCommand, AnsweringNoSavesTheNameUnchanged) {
  Type("Player");
  Save({box::kIdNo});
  EXPECT_EQ(window->nameField.Text(), "Player");
  // Declining the terminator does not cancel the save; the name goes out as typed.
  EXPECT_EQ(game.Read(kBaseq3), std::string(kConfigCrLf) + "set name \"Player\"\r\n");
}

TEST_F(SaveCommand, EmptyNameIsRefusedAndNothingIsWritten) {
  Save();
  // Comparing the whole list also shows that the white question is not asked for an empty name.
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kEnterNameFirst)});
  EXPECT_EQ(game.Read(kBaseq3), kConfig);
  EXPECT_EQ(LinesText(), kConfigCrLf);
}

TEST_F(SaveCommand, TwoSavesAppendTwoLinesOlderFirst) {
  // Both names end in 7, so neither save stops for the white question and no answers are needed.
  Type("A7");
  Save();
  window->nameField.SetText("B7");
  Save();
  // A save appends without looking for an earlier name line, so the first one stays.
  EXPECT_EQ(game.Read(kBaseq3),
            std::string(kConfigCrLf) + "set name \"A7\"\r\nset name \"B7\"\r\n");
}

const std::string kSemicolonRefused = UnsafeRefusal(kSemicolonNamed);
const std::string kLineBreakRefused = UnsafeRefusal("einen Zeilenumbruch");
// Spelled out instead of taken from msg, which pins the wording. The bytes are single-byte Latin
// characters, such as 0xE4 in "enthält", not UTF-8.
const std::string kWhiteQuestion =
    "Der Name enth\xE4lt nicht die Schlussfarbe Wei\xDF! Soll sie hinzugef\xFCgt werden um "
    "Grafikfehler im Spiel zu vermeiden??";
const std::string kSaved(msg::kNameSaved);

// Names the game would not keep (longer than it writes back), would cut (the tail would run as
// console commands) or that its player info refuses; and the ones next to them that are saved.
struct RefusalCase {
  const char* name;
  std::string text;
  // Given to the questions in order; empty when the case expects none.
  std::vector<int> answers;
  // The complete list of expected texts, in order. A question that comes up unexpectedly fails the
  // case as surely as a missing one.
  std::vector<std::string> dialogs;
  bool saved;  // as the field then holds it
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from FormTest.
class NameRefusal : public SaveCommand, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NameRefusal, RefusedNamesAppendAndWriteNothing) {
  const RefusalCase& c = GetParam();
  window->nameField.SetText(c.text);
  Save(c.answers);
  EXPECT_EQ(Texts(), c.dialogs);
  if (c.saved) {
    // Read from the field, not from c.text, because a Yes lengthens the name by two bytes before
    // it is written.
    EXPECT_EQ(game.Read(kBaseq3),
              std::string(kConfigCrLf) + "set name \"" + window->nameField.Text() + "\"\r\n");
  } else {
    // Holds even after a Yes: 1009 letters plus the terminator are refused at 1011 bytes, and the
    // field must still show the 1009 letters.
    EXPECT_EQ(window->nameField.Text(), c.text);
    EXPECT_EQ(LinesText(), kConfigCrLf);
    EXPECT_EQ(game.Read(kBaseq3), kConfig);
  }
}

// Two bytes, which count towards the length limit. Appended to a case's text, it also keeps the
// white question from coming up.
const std::string kWhite =
    "\x1B"
    "7";

// The limit is 1010 bytes including the terminator: 1008 + 2 is saved, 1009 + 2 is refused. A name
// of 1009 letters passes alone, so its outcome depends on the answer, while 1011 letters are
// refused before any question. The Nul case needs the s suffix, since a plain literal would end at
// the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRefusal,
    ::testing::Values(
        RefusalCase{"Bytes1010SavedWhole", std::string(1008, 'a') + kWhite, {}, {kSaved}, true},
        RefusalCase{
            "Bytes1011Refused", std::string(1009, 'a') + kWhite, {}, {kTooLongRefusal}, false},
        RefusalCase{"Bytes1011OfPlainLettersRefusedBeforeTheQuestion",
                    std::string(1011, 'a'),
                    {},
                    {kTooLongRefusal},
                    false},
        // The white terminator's two bytes would be the ones too many.
        RefusalCase{"Bytes1009PlusTerminatorRefused",
                    std::string(1009, 'a'),
                    {box::kIdYes},
                    {kWhiteQuestion, kTooLongRefusal},
                    false},
        RefusalCase{"Bytes1009WithoutTerminatorSaved",
                    std::string(1009, 'a'),
                    {box::kIdNo},
                    {kWhiteQuestion, kSaved},
                    true},
        RefusalCase{"Bytes1008PlusTerminatorSaved",
                    std::string(1008, 'a'),
                    {box::kIdYes},
                    {kWhiteQuestion, kSaved},
                    true},
        RefusalCase{
            "LongerThanTheServerShowsSaved", std::string(40, 'a') + kWhite, {}, {kSaved}, true},
        RefusalCase{"Semicolon", "a;quit" + kWhite, {}, {kSemicolonRefused}, false},
        RefusalCase{"Backslash", "a\\b" + kWhite, {}, {UnsafeRefusal(kBackslashNamed)}, false},
        RefusalCase{
            "DoubleQuote", "a\"; quit; \"" + kWhite, {}, {UnsafeRefusal(kDoubleQuoteNamed)}, false},
        RefusalCase{"CarriageReturn", "x\ry7", {}, {kLineBreakRefused}, false},
        RefusalCase{"LineFeed", "x\ny7", {}, {kLineBreakRefused}, false},
        RefusalCase{"CrLf", "x\r\nunbindall" + kWhite, {}, {kLineBreakRefused}, false},
        RefusalCase{"Nul", "a\0b7"s, {}, {UnsafeRefusal("ein Steuerzeichen")}, false},
        // A refused character counts before the length.
        RefusalCase{"TooLongAndASemicolon",
                    std::string(1013, ';') + kWhite,
                    {},
                    {kSemicolonRefused},
                    false}),
    CaseName());

// Which names bring the question about the white terminator.
struct QuestionCase {
  const char* name;
  std::string text;
  // Depends on the last byte alone: "Agent007" brings no question although it holds no colour
  // code, and "   " does, since blanks count as a name.
  bool asks;
};

class WhiteQuestion : public FormTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(WhiteQuestion, AsksOnlyWhenTheLastCharacterIsNotSeven) {
  // With an empty file, the name line is all the saved file may contain.
  game.Write(kBaseq3, "");
  Start();
  window->nameField.SetText(GetParam().text);
  if (GetParam().asks) {
    // Answering No keeps the name as given, so the same file check below serves both branches.
    Save({box::kIdNo});
    EXPECT_EQ(backend.dialogs.front().caption, "Frage");
  } else {
    Save();
  }
  EXPECT_EQ(Texts().back(), msg::kNameSaved);
  EXPECT_EQ(game.Read(kBaseq3), "set name \"" + GetParam().text + "\"\r\n");
}

INSTANTIATE_TEST_SUITE_P(Names, WhiteQuestion,
                         ::testing::Values(QuestionCase{"WhiteTerminatorOnly",
                                                        "\x1B"
                                                        "7",
                                                        false},
                                           QuestionCase{"EndsInWhiteTerminator",
                                                        "Kelvo\x1B"
                                                        "7",
                                                        false},
                                           QuestionCase{"EndsInPlainSeven", "Agent007", false},
                                           QuestionCase{"BlanksOnly", "   ", true},
                                           QuestionCase{"EndsInOtherColour",
                                                        "Kelvo\x1B"
                                                        "4",
                                                        true},
                                           QuestionCase{"HighBytes",
                                                        "Gr\xFC\xDF"
                                                        "e\x80",
                                                        true}),
                         CaseName());

}  // namespace

namespace {

using namespace testing_support;
using namespace std::string_literals;

// The game stops reading at a NUL byte; what follows it is not in the list, and writing the
// list drops it. That happens only when the user agrees.
class NulInConfig : public FormTest {
 protected:
  void SetUp() override {
    game.Write(kBaseq3, kWithNul);
    Start();
    // Ends in 7, so the one question these tests meet is the one about the NUL.
    window->nameField.SetText("N7");
  }
  // The s suffix keeps the bytes behind the NUL. The list gets "a" and "b", and "after" is what a
  // save would lose.
  const std::string kWithNul = "a\r\nb\0after\r\n"s;
};

TEST_F(NulInConfig, DecliningLeavesTheFileAsItWas) {
  Save({box::kIdNo});
  ASSERT_EQ(backend.dialogs.size(), 1u);
  // The second button, No, is the default, so confirming without reading does not drop the rest of
  // the file.
  EXPECT_EQ(backend.dialogs[0].flags, box::kIconWarning | box::kYesNo | box::kDefaultButton2);
  EXPECT_EQ(game.Read(kBaseq3), kWithNul);
  // The refused save leaves no name line behind in the list either.
  EXPECT_EQ(LinesText(), "a\r\nb\r\n");
}

TEST_F(NulInConfig, AgreeingWritesTheLinesBeforeTheNulAndAsksOnlyOnce) {
  Save({box::kIdYes});
  EXPECT_EQ(Texts().back(), msg::kNameSaved);
  // The NUL cut "b" off before its line end; the save gives it one, so the name starts on its own
  // line.
  EXPECT_EQ(game.Read(kBaseq3), "a\r\nb\r\nset name \"N7\"\r\n");
  Save();
  // The file rewritten by the first save has no NUL left, so the second one has nothing to ask.
  EXPECT_EQ(Texts(), std::vector<std::string>{std::string(msg::kNameSaved)});
}

}  // namespace
