// A colour code is one thing in the name field: the keys and the pointer on the headless
// field, which steps its caret as the toolkits' fields do and leaves the rest to
// name/whole_codes.h. A case writes the field with '|' for the caret and '#' for the anchor of
// a selection (none: nothing is selected), and '^' for ESC where the game colours with ESC.
#include "name/whole_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tests/unit/case_name.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;
using Key = backends::HeadlessBackend::Key;

struct Field {
  std::string text;
  name::FieldSelection selection;
};

Field Parse(std::string_view written) {
  Field field{{}, {0, 0}};
  bool anchored = false;
  for (const char c : written) {
    if (c == '|') {
      field.selection.caret = field.text.size();
    } else if (c == '#') {
      field.selection.anchor = field.text.size();
      anchored = true;
    } else {
      field.text += c;
    }
  }
  if (!anchored) field.selection.anchor = field.selection.caret;
  return field;
}

std::string Written(const Field& field) {
  std::string written;
  for (std::size_t at = 0; at <= field.text.size(); ++at) {
    if (field.selection.anchor != field.selection.caret && at == field.selection.anchor) {
      written += '#';
    }
    if (at == field.selection.caret) written += '|';
    if (at < field.text.size()) written += field.text[at];
  }
  return written;
}

struct KeyCase {
  const char* name;
  bool caretCodes;  // the later releases' '^' codes; else ESC and a digit, written as '^'
  const char* before;
  Key key;
  const char* after;
};

// A case's field in the bytes of its style.
std::string InStyle(const KeyCase& c, std::string written) {
  if (!c.caretCodes) std::ranges::replace(written, '^', '\x1B');
  return written;
}

class WholeCode : public FormTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    game.Write(std::string(kBaseq3), "seta a 1\r\n");
    if (GetParam().caretCodes) game.Write("baseq3/pak8.pk3", "");
    Start();
  }

  // The field as written, put in as the player would: a selection by the pointer, and a caret
  // inside a code by pasting the code's escape before its second byte.
  void Put(std::string_view written) {
    const Field field = Parse(written);
    const std::size_t caret = field.selection.caret;
    const name::NameStyle& style = GetParam().caretCodes ? name::kCaretStyle : name::kEscStyle;
    if (!name::CodeAround(name::Cp1252FieldText(field.text), caret, style)) {
      window->nameField.SetText(field.text);
      backend.Select(MainWindow::kNameField, field.selection);
      return;
    }
    window->nameField.SetText(std::string(field.text).erase(caret - 1, 1));
    window->nameField.SetSelStart(static_cast<int>(caret - 1));
    backend.Type(MainWindow::kNameField, field.text.substr(caret - 1, 1));
  }

  std::string Shown() {
    return Written({window->nameField.Text(), backend.EditSelection(MainWindow::kNameField)});
  }
};

TEST_P(WholeCode, KeyTakesTheCodeWhole) {
  const KeyCase& c = GetParam();
  Put(InStyle(c, c.before));
  ASSERT_EQ(Shown(), InStyle(c, c.before)) << "the case's field is put in as written";
  backend.PressKey(MainWindow::kNameField, c.key);
  EXPECT_EQ(Shown(), InStyle(c, c.after));
}

constexpr bool kCaret = true;
constexpr bool kEsc = false;

INSTANTIATE_TEST_SUITE_P(
    Keys, WholeCode,
    ::testing::Values(
        // Backspace right after a code, or inside one, takes it all.
        KeyCase{"BackspaceAfterACode", kCaret, "ab^1|", Key::Backspace, "ab|"},
        KeyCase{"BackspaceAfterAnEscCode", kEsc, "ab^1|", Key::Backspace, "ab|"},
        KeyCase{"BackspaceAfterACodeAtTheStart", kCaret, "^1|ab", Key::Backspace, "|ab"},
        KeyCase{"BackspaceInsideACode", kCaret, "ab^|1c", Key::Backspace, "ab|c"},
        KeyCase{"BackspaceAfterText", kCaret, "a^1bc|", Key::Backspace, "a^1b|"},
        KeyCase{"BackspaceAfterALoneEscape", kCaret, "ab^|", Key::Backspace, "ab|"},
        KeyCase{"BackspaceAtTheStart", kCaret, "|^1", Key::Backspace, "|^1"},
        // "^^1" is a '^' drawn and the code "^1": the code goes, the '^' stays.
        KeyCase{"BackspaceAfterACaretAndACode", kCaret, "a^^1|", Key::Backspace, "a^|"},
        KeyCase{"BackspaceBetweenTwoCarets", kCaret, "a^|^1", Key::Backspace, "a|^1"},
        // Any byte after '^' makes a code for the later releases; only a digit after ESC.
        KeyCase{"BackspaceAfterCaretAndLetter", kCaret, "ab^x|", Key::Backspace, "ab|"},
        KeyCase{"BackspaceAfterEscAndEight", kEsc, "ab^8|", Key::Backspace, "ab^|"},
        KeyCase{"BackspaceAfterCaretAndUmlaut", kCaret, "ab^\xE4|", Key::Backspace, "ab|"},
        KeyCase{"BackspaceTakesTheSelection", kCaret, "a#b^1|c", Key::Backspace, "a|c"},
        // Delete right before a code, or inside one, takes it all.
        KeyCase{"DeleteBeforeACode", kCaret, "ab|^1c", Key::Delete, "ab|c"},
        KeyCase{"DeleteBeforeACodeAtTheStart", kEsc, "|^1ab", Key::Delete, "|ab"},
        KeyCase{"DeleteInsideACode", kCaret, "ab^|1c", Key::Delete, "ab|c"},
        KeyCase{"DeleteBeforeALoneEscapeAtTheEnd", kCaret, "ab|^", Key::Delete, "ab|"},
        KeyCase{"DeleteBeforeACaretAndACode", kCaret, "a|^^1", Key::Delete, "a|^1"},
        KeyCase{"DeleteAtTheEnd", kCaret, "^1|", Key::Delete, "^1|"},
        // The caret steps over a code, and out of one it is inside of.
        KeyCase{"LeftOverACode", kCaret, "ab^1|c", Key::Left, "ab|^1c"},
        KeyCase{"LeftOverACodeAtTheStart", kEsc, "^1|a", Key::Left, "|^1a"},
        KeyCase{"LeftOutOfACode", kCaret, "ab^|1c", Key::Left, "ab|^1c"},
        KeyCase{"LeftOverTheCodeOfCaretAndCode", kCaret, "a^^1|", Key::Left, "a^|^1"},
        KeyCase{"LeftOverText", kCaret, "a^1b|", Key::Left, "a^1|b"},
        KeyCase{"LeftFromASelectionGoesFromTheCaret", kCaret, "a^1#bc|", Key::Left, "a^1b|c"},
        KeyCase{"RightOverACode", kCaret, "a|^1b", Key::Right, "a^1|b"},
        KeyCase{"RightOutOfACode", kCaret, "a^|1b", Key::Right, "a^1|b"},
        KeyCase{"RightOverTheFirstOfTwoCarets", kCaret, "a|^^1", Key::Right, "a^|^1"},
        KeyCase{"RightOverALoneEscape", kCaret, "a|^", Key::Right, "a^|"},
        KeyCase{"RightAtTheEnd", kCaret, "a^1|", Key::Right, "a^1|"},
        // With Shift the selection takes the code whole, and a cut one whole too.
        KeyCase{"ShiftLeftSelectsACode", kCaret, "ab^1|", Key::ShiftLeft, "ab|^1#"},
        KeyCase{"ShiftLeftGivesACodeBack", kCaret, "ab#^1|", Key::ShiftLeft, "ab|^1"},
        KeyCase{"ShiftRightSelectsACode", kEsc, "|^1a", Key::ShiftRight, "#^1|a"},
        KeyCase{"ShiftRightFromInsideACode", kCaret, "a^|1b", Key::ShiftRight, "a#^1|b"}),
    CaseName());

// The pointer's selection never ends inside a code; a click there puts the caret after it.
struct PointerCase {
  const char* name;
  const char* selected;  // as the pointer made it
  const char* kept;      // what the field keeps
};

class WholeCodeByPointer : public FormTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(WholeCodeByPointer, SelectionTakesTheCodeWhole) {
  game.Write(std::string(kBaseq3), "seta a 1\r\n");
  game.Write("baseq3/pak8.pk3", "");
  Start();
  const Field field = Parse(GetParam().selected);
  window->nameField.SetText(field.text);
  backend.Select(MainWindow::kNameField, field.selection);
  EXPECT_EQ(Written({window->nameField.Text(), backend.EditSelection(MainWindow::kNameField)}),
            GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, WholeCodeByPointer,
    ::testing::Values(PointerCase{"EndInsideACode", "#ab^|1c", "#ab^1|c"},
                      PointerCase{"StartInsideACode", "ab^#1c|", "ab#^1c|"},
                      PointerCase{"BackwardFromInsideACode", "a^|1b^#1c", "a|^1b^1#c"},
                      PointerCase{"ClickInsideACode", "ab^|1c", "ab^1|c"},
                      PointerCase{"PlainTextStaysAsItIs", "a#b^1c|", "a#b^1c|"}),
    CaseName());

// A selection set some other way (a toolkit's double click on a word) that cuts a code: Backspace
// and Delete take the code whole with it.
TEST(WholeCodeErased, ASelectionThatCutsACodeTakesItWhole) {
  const name::Cp1252FieldText text("ab^1cd^2");
  for (const name::Erasing erasing : {name::Erasing::Backward, name::Erasing::Forward}) {
    EXPECT_EQ(name::Erased(text, {3, 1}, erasing, name::kCaretStyle), (name::FieldRange{1, 4}));
    EXPECT_EQ(name::Erased(text, {5, 7}, erasing, name::kCaretStyle), (name::FieldRange{5, 8}));
  }
}

// The rule reads around the caret only: a key at the end of a megabyte of codes reads no more
// of it than at the end of a short name.
class CountingText final : public name::FieldText {
 public:
  explicit CountingText(std::string_view text) : text_(text) {}
  std::size_t Size() const override { return text_.size(); }
  std::size_t CharBefore(std::size_t at) const override { return at - 1; }
  std::size_t CharAfter(std::size_t at) const override { return at + 1; }
  char Cp1252At(std::size_t at) const override {
    ++reads;
    return text_[at];
  }
  mutable int reads = 0;

 private:
  std::string_view text_;
};

TEST(WholeCodeCost, AKeyReadsAFewCharactersWhateverTheLength) {
  std::string name;
  while (name.size() < (1u << 20)) name += "ab^1c^2";
  name += "^1";
  const CountingText text(name);
  const std::size_t end = name.size();
  EXPECT_EQ(name::Erased(text, {end, end}, name::Erasing::Backward, name::kCaretStyle),
            (name::FieldRange{end - 2, end}));
  EXPECT_EQ(name::AfterMove(text, {end, end - 1}, name::Toward::Start, name::kCaretStyle),
            (name::FieldSelection{end, end - 2}));
  EXPECT_LE(text.reads, 12);
}

}  // namespace
