// The name as the game draws it: codes, coloured runs, the server's cut, the swatches and
// what the preview shows.
#include "name/colour_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/case_name.h"

namespace {

using namespace std::string_literals;
using name::NamePiece;
using name::Rgb;

// One expected piece: its bytes, whether it is a code, the digit of its colour, whether the
// server keeps it.
struct Piece {
  std::size_t begin;
  std::size_t length;
  bool code;
  char digit;
  bool kept;
};

struct RunsCase {
  const char* name;
  name::NameStyle style;
  std::string text;
  std::vector<Piece> pieces;
};

Rgb ColourOf(char digit) { return name::kColours[static_cast<std::size_t>(digit - '0')].letters; }

class ColourRuns : public ::testing::TestWithParam<RunsCase> {};

// The server keeps what ServerName keeps; for these names, in the ESC style, its first 35
// bytes, and in the '^' style the names as they are.
TEST_P(ColourRuns, CutsTheNameAsTheGameDrawsIt) {
  const std::string& text = GetParam().text;
  const std::vector<NamePiece> got =
      name::ColourRuns(text, GetParam().style, std::min(text.size(), name::kServerNameBytes));
  const std::vector<Piece>& want = GetParam().pieces;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(got[i].begin, want[i].begin);
    EXPECT_EQ(got[i].length, want[i].length);
    EXPECT_EQ(got[i].code, want[i].code);
    EXPECT_EQ(got[i].colour, ColourOf(want[i].digit));
    EXPECT_EQ(got[i].kept, want[i].kept);
  }
}

const std::string k33(33, 'a');
const std::string k34(34, 'a');
constexpr name::NameStyle kEsc = name::kEscStyle;
constexpr name::NameStyle kCaret = name::kCaretStyle;

INSTANTIATE_TEST_SUITE_P(
    Names, ColourRuns,
    ::testing::Values(
        RunsCase{"Empty", kEsc, "", {}},
        RunsCase{"NoCodeIsWhite", kEsc, "Player", {{0, 6, false, '7', true}}},
        RunsCase{"OneCode",
                 kEsc,
                 "Player\x1B"
                 "1X",
                 {{0, 6, false, '7', true}, {6, 2, true, '1', true}, {8, 1, false, '1', true}}},
        RunsCase{"CodesBackToBackLastWins",
                 kEsc,
                 "\x1B"
                 "4\x1B"
                 "2ok",
                 {{0, 2, true, '4', true}, {2, 2, true, '2', true}, {4, 2, false, '2', true}}},
        RunsCase{"EscapeAtTheEndIsText", kEsc, "ab\x1B", {{0, 3, false, '7', true}}},
        RunsCase{"EscapeBeforeEightNineOrLetterIsText",
                 kEsc,
                 "\x1B"
                 "8\x1B"
                 "9\x1B"
                 "a",
                 {{0, 6, false, '7', true}}},
        RunsCase{"GermanLettersAreOneByteEach",
                 kEsc,
                 "\x1B"
                 "3\xE4\xF6\xFC\xDF",
                 {{0, 2, true, '3', true}, {2, 4, false, '3', true}}},
        RunsCase{"CutOutsideACode",
                 kEsc,
                 k33 + "\x1B"
                       "5bbb",
                 {{0, 33, false, '7', true}, {33, 2, true, '5', true}, {35, 3, false, '5', false}}},
        // The kept bytes end in the escape: all the game has of the code is that byte.
        RunsCase{"CodeAcrossTheCutIsTextInTheKeptBytes",
                 kEsc,
                 k34 + "\x1B"
                       "5c",
                 {{0, 35, false, '7', true}, {35, 2, false, '7', false}}},
        RunsCase{"CutSplitsARun",
                 kEsc,
                 k33 + "bcde",
                 {{0, 35, false, '7', true}, {35, 2, false, '7', false}}},
        RunsCase{"CaretLetterIsACode",
                 kCaret,
                 "^aX",
                 {{0, 2, true, '1', true}, {2, 1, false, '1', true}}},
        RunsCase{"CaretPairDrawsOneCaretAndStartsACode",
                 kCaret,
                 "a^^1x",
                 {{0, 2, false, '7', true}, {2, 2, true, '1', true}, {4, 1, false, '1', true}}},
        RunsCase{"EscIsTextInTheCaretStyle",
                 kCaret,
                 "a^1b\x1B"
                 "2",
                 {{0, 1, false, '7', true}, {1, 2, true, '1', true}, {3, 3, false, '1', true}}}),
    CaseName());

TEST(SwatchColour, FollowsTheGameCodeRule) {
  const auto red = name::SwatchColourAt("x^a", 1, kCaret);
  ASSERT_TRUE(red.has_value());
  EXPECT_EQ(*red, ColourOf('1'));
  EXPECT_FALSE(name::SwatchColourAt("^^", 0, kCaret).has_value());
  EXPECT_FALSE(name::SwatchColourAt("\x1B"
                                    "a",
                                    0, kEsc)
                   .has_value());
}

TEST(PreviewColour, BeyondTheCutIsDimmedTowardsTheGround) {
  const std::vector<NamePiece> pieces = name::ColourRuns(k33 + "bcd", kEsc, 35);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(name::PreviewColour(pieces[0]), (Rgb{255, 255, 255}));
  const Rgb dimmed = name::PreviewColour(pieces[1]);
  EXPECT_EQ(dimmed, (Rgb{163, 163, 169}));
}

// A font of 10 pixels a byte.
int TenPixelsAByte(std::string_view bytes) { return static_cast<int>(bytes.size()) * 10; }

// What the preview shows of typed names that the server cleans: each run's text, colour and
// whether it is dimmed, in a room wide enough for all.
struct ShownRun {
  std::string text;
  char digit;
  bool dimmed;
};

struct ShownCase {
  const char* name;
  name::NameStyle style;
  std::string typed;
  std::vector<ShownRun> runs;
};

class PreviewShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(PreviewShows, TheNameAsTheOthersSeeIt) {
  const name::PreviewLine line =
      name::LayOutPreview(GetParam().typed, GetParam().style, 10000, 10, TenPixelsAByte);
  EXPECT_FALSE(line.ellipsis);
  const std::vector<ShownRun>& want = GetParam().runs;
  ASSERT_EQ(line.runs.size(), want.size());
  int left = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    const auto& run = line.runs[i];
    EXPECT_EQ(line.text.substr(run.begin, run.length), want[i].text);
    const NamePiece shown{0, 0, false, ColourOf(want[i].digit), !want[i].dimmed};
    EXPECT_EQ(run.colour, name::PreviewColour(shown));
    EXPECT_EQ(run.left, left);
    left += TenPixelsAByte(want[i].text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ServerNames, PreviewShows,
    ::testing::Values(
        ShownCase{"BlackCodeIsNotThere", kCaret, "Player^0X", {{"PlayerX", '7', false}}},
        ShownCase{"TextAfterABlackCodeKeepsTheColourBefore",
                  kCaret,
                  "^1Red^0Black",
                  {{"RedBlack", '1', false}}},
        ShownCase{"LeadingBlanksAndTheFourthInARowAreNotThere",
                  kCaret,
                  "  ^aA      B",
                  {{"A   B", '1', false}}},
        ShownCase{
            "CaretPairShowsOneCaret", kCaret, "a^^1x", {{"a^", '7', false}, {"x", '1', false}}},
        ShownCase{"OnlyCodesShowsUnnamedPlayer", kCaret, "^1^2", {{"UnnamedPlayer", '7', false}}},
        ShownCase{"PercentShowsAsADot", kCaret, "100%", {{"100.", '7', false}}},
        ShownCase{
            "CutOffByLengthIsDimmed", kCaret, k34 + "^1bc", {{k34, '7', false}, {"bc", '1', true}}},
        ShownCase{"BlackCodeBeyondTheCutIsNotThereEither",
                  kCaret,
                  k34 + "^0bc",
                  {{k34 + "b", '7', false}, {"c", '7', true}}},
        ShownCase{"EscStyleCutsAtThirtyFiveBytes",
                  kEsc,
                  k33 + "\x1B"
                        "1bc",
                  {{k33, '7', false}, {"bc", '1', true}}}),
    CaseName());

// A font of 10 pixels a byte, and an ellipsis of 10, in a room of 100.
struct LayoutCase {
  const char* name;
  std::string text;
  std::vector<name::PreviewLine::Run> runs;  // colours: white or red only
  bool ellipsis;
  int ellipsisLeft;
};

class PreviewLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PreviewLayout, DrawsTheTextRunsAndCutsWithAnEllipsis) {
  const name::PreviewLine line =
      name::LayOutPreview(GetParam().text, kEsc, 100, 10, TenPixelsAByte);
  const auto& want = GetParam().runs;
  ASSERT_EQ(line.runs.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    EXPECT_EQ(line.runs[i].begin, want[i].begin);
    EXPECT_EQ(line.runs[i].length, want[i].length);
    EXPECT_EQ(line.runs[i].left, want[i].left);
    EXPECT_EQ(line.runs[i].colour, want[i].colour);
  }
  EXPECT_EQ(line.ellipsis, GetParam().ellipsis);
  if (line.ellipsis) {
    EXPECT_EQ(line.ellipsisLeft, GetParam().ellipsisLeft);
  }
}

constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kRed = name::kColours[1].letters;

INSTANTIATE_TEST_SUITE_P(
    Widths, PreviewLayout,
    ::testing::Values(
        LayoutCase{"CodesAreNotDrawn",
                   "Player\x1B"
                   "1X",
                   {{0, 6, kWhite, 0}, {8, 1, kRed, 60}},
                   false,
                   0},
        LayoutCase{"ExactlyTheRoomNeedsNoEllipsis", "abcdefghij", {{0, 10, kWhite, 0}}, false, 0},
        LayoutCase{"ExactlyTheRoomAcrossTwoRuns",
                   "abcde\x1B"
                   "1fghij",
                   {{0, 5, kWhite, 0}, {7, 5, kRed, 50}},
                   false,
                   0},
        LayoutCase{"TooWideEndsInAnEllipsis",
                   "abcdefghij\x1B"
                   "1klm",
                   {{0, 9, kWhite, 0}},
                   true,
                   90},
        LayoutCase{"CutInALaterRun",
                   "abc\x1B"
                   "1defghijkl",
                   {{0, 3, kWhite, 0}, {5, 6, kRed, 30}},
                   true,
                   90}),
    CaseName());

// A pasted name of a megabyte, with a code every few bytes: the layout measures about what
// the room shows, not the name.
TEST(PreviewLayoutCost, MeasuresOnlyWhatTheRoomCanShow) {
  std::string pasted;
  while (pasted.size() < (1u << 20)) pasted += "ab^1cd^2";
  std::size_t measured = 0;
  int calls = 0;
  const auto counting = [&](std::string_view bytes) {
    measured += bytes.size();
    ++calls;
    return TenPixelsAByte(bytes);
  };
  const name::PreviewLine line = name::LayOutPreview(pasted, kCaret, 400, 10, counting);
  EXPECT_TRUE(line.ellipsis);
  EXPECT_EQ(line.ellipsisLeft, 390);
  EXPECT_LT(measured, 1000u);
  EXPECT_LT(calls, 200);
}

// Past what the room can show the name is not read on: a long run of codes there ends the
// line in an ellipsis, though its text would have fitted.
TEST(PreviewLayoutCost, EndsInAnEllipsisWhereItStoppedReading) {
  std::string codes;
  while (codes.size() < 2000) codes += "^1";
  const name::PreviewLine line =
      name::LayOutPreview("Player" + codes + "X", kCaret, 400, 10, TenPixelsAByte);
  ASSERT_EQ(line.runs.size(), 1u);
  EXPECT_EQ(line.text.substr(line.runs[0].begin, line.runs[0].length), "Player");
  EXPECT_TRUE(line.ellipsis);
  EXPECT_EQ(line.ellipsisLeft, 60);
}

// The name the game has now follows its label, dimmed, and a blank, in the room they leave:
// the label's run first, the name's as they would be alone but shifted, the ellipsis too.
TEST(LabelledPreview, TheLabelDimmedThenTheNameInTheRoomLeft) {
  const std::string label = "Jetzt:";  // 6 bytes, and the blank: 70 pixels
  const name::PreviewLine line =
      name::LayOutLabelledPreview(label, "^1Red^7Player", "", kCaret, 150, 10, TenPixelsAByte);
  const name::PreviewLine alone =
      name::LayOutPreview("^1Red^7Player", kCaret, 150 - 70, 10, TenPixelsAByte);
  ASSERT_EQ(line.runs.size(), alone.runs.size() + 1);
  EXPECT_EQ(line.text.substr(line.runs[0].begin, line.runs[0].length), label);
  EXPECT_EQ(line.runs[0].left, 0);
  EXPECT_EQ(line.runs[0].colour, name::PreviewColour({0, 0, false, ColourOf('7'), false}));
  for (std::size_t i = 0; i < alone.runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    const auto& run = line.runs[i + 1];
    EXPECT_EQ(line.text.substr(run.begin, run.length),
              alone.text.substr(alone.runs[i].begin, alone.runs[i].length));
    EXPECT_EQ(run.colour, alone.runs[i].colour);
    EXPECT_EQ(run.left, alone.runs[i].left + 70);
  }
  ASSERT_TRUE(alone.ellipsis) << "the room is meant to cut the name";
  EXPECT_TRUE(line.ellipsis);
  EXPECT_EQ(line.ellipsisLeft, alone.ellipsisLeft + 70);
  // Without a label, the name alone.
  const name::PreviewLine none =
      name::LayOutLabelledPreview("", "Player", "", kCaret, 180, 10, TenPixelsAByte);
  EXPECT_EQ(none.text, "Player");
  ASSERT_EQ(none.runs.size(), 1u);
  EXPECT_EQ(none.runs[0].left, 0);
}

// The hint stands at the line's end, dimmed; the name keeps clear of it by a blank, and is cut
// before it, ellipsis and all.
TEST(LabelledPreview, TheHintAtTheEndAndTheNameCutBeforeIt) {
  const std::string label = "Jetzt:";  // and the blank: 70 pixels
  const std::string hint = "F2: x";    // 50 pixels, and the blank before it
  const name::PreviewLine line =
      name::LayOutLabelledPreview(label, "^1Red^7Player", hint, kCaret, 200, 10, TenPixelsAByte);
  const name::PreviewLine alone =
      name::LayOutPreview("^1Red^7Player", kCaret, 200 - 70 - 60, 10, TenPixelsAByte);
  ASSERT_EQ(line.runs.size(), alone.runs.size() + 2);
  const auto& last = line.runs.back();
  EXPECT_EQ(line.text.substr(last.begin, last.length), hint);
  EXPECT_EQ(last.left, 150);
  EXPECT_EQ(last.colour, line.runs.front().colour) << "dimmed as the label is";
  ASSERT_TRUE(alone.ellipsis) << "the room is meant to cut the name";
  EXPECT_EQ(line.ellipsisLeft, alone.ellipsisLeft + 70);
  EXPECT_LE(line.ellipsisLeft + 10, last.left - 10);
}

// What a line shows, for comparing two layouts.
std::string Shown(const name::PreviewLine& line) {
  std::string shown;
  for (const auto& run : line.runs) {
    shown += line.text.substr(run.begin, run.length) + "@" + std::to_string(run.left) + "/" +
             std::to_string(run.colour.red) + " ";
  }
  if (line.ellipsis) shown += "...@" + std::to_string(line.ellipsisLeft);
  return shown;
}

// A caller converts a head of a long name; where the head decides, its line is the whole
// name's, whatever follows, at every length of head: through the server's cut, codes, blanks,
// black codes, a '^' at the head's end, a NUL, and a name of codes alone.
struct HeadCase {
  const char* name;
  name::NameStyle style;
  std::string typed;
  bool decidedSomewhere;  // some head short of the name decides
};

class PreviewOfAHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(PreviewOfAHead, IsTheWholeNamesWhereItDecides) {
  constexpr int kRoom = 40;  // four bytes at ten pixels: the line shows little of any
  const std::string& typed = GetParam().typed;
  const std::string whole =
      Shown(name::LayOutPreview(typed, GetParam().style, kRoom, 10, TenPixelsAByte));
  bool decided = false;
  for (std::size_t length = 0; length < typed.size(); ++length) {
    const std::string_view head = std::string_view(typed).substr(0, length);
    if (!name::PreviewDecidedBy(head, GetParam().style, kRoom)) continue;
    decided = true;
    SCOPED_TRACE("head of " + std::to_string(length));
    EXPECT_EQ(Shown(name::LayOutPreview(head, GetParam().style, kRoom, 10, TenPixelsAByte)), whole);
  }
  EXPECT_EQ(decided, GetParam().decidedSomewhere);
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Heads, PreviewOfAHead,
    ::testing::Values(HeadCase{"LongText", kCaret, Repeated("ab^1c^2", 40), true},
                      HeadCase{"BlanksAndBlackCodesFirst", kCaret,
                               Repeated(" ", 200) + Repeated("^0", 100) + Repeated("x    ^1", 60),
                               true},
                      HeadCase{"CodesAlone", kCaret, Repeated("^1^2", 100), true},
                      HeadCase{"CaretAtEveryOtherByte", kCaret, Repeated("a^", 200), true},
                      HeadCase{"NulInTheName", kCaret, "Player\0"s + Repeated("x", 300), true},
                      HeadCase{"ShortName", kCaret, "Player^1X", false},
                      HeadCase{"EscStyle", name::kEscStyle,
                               Repeated("ab\x1B"
                                        "1",
                                        100),
                               true}),
    CaseName());

}  // namespace
