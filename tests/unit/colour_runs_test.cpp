// The name as the game draws it: codes, coloured runs and the server's cut.
#include "name/colour_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/case_name.h"

namespace {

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
  std::string text;
  std::vector<Piece> pieces;
};

class ColourRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(ColourRuns, CutsTheNameAsTheGameDrawsIt) {
  const std::vector<NamePiece> got = name::ColourRuns(GetParam().text, '\x1B');
  const std::vector<Piece>& want = GetParam().pieces;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(got[i].begin, want[i].begin);
    EXPECT_EQ(got[i].length, want[i].length);
    EXPECT_EQ(got[i].code, want[i].code);
    EXPECT_EQ(got[i].colour, name::kColours[want[i].digit - '0'].letters);
    EXPECT_EQ(got[i].kept, want[i].kept);
  }
}

const std::string k33(33, 'a');

INSTANTIATE_TEST_SUITE_P(
    Names, ColourRuns,
    ::testing::Values(
        RunsCase{"Empty", "", {}}, RunsCase{"NoCodeIsWhite", "Player", {{0, 6, false, '7', true}}},
        RunsCase{"OneCode",
                 "Player\x1B"
                 "1X",
                 {{0, 6, false, '7', true}, {6, 2, true, '1', true}, {8, 1, false, '1', true}}},
        RunsCase{"CodesBackToBackLastWins",
                 "\x1B"
                 "4\x1B"
                 "2ok",
                 {{0, 2, true, '4', true}, {2, 2, true, '2', true}, {4, 2, false, '2', true}}},
        RunsCase{"EscapeAtTheEndIsText", "ab\x1B", {{0, 3, false, '7', true}}},
        RunsCase{"EscapeBeforeEightNineOrLetterIsText",
                 "\x1B"
                 "8\x1B"
                 "9\x1B"
                 "a",
                 {{0, 6, false, '7', true}}},
        RunsCase{"GermanLettersAreOneByteEach",
                 "\x1B"
                 "3\xE4\xF6\xFC\xDF",
                 {{0, 2, true, '3', true}, {2, 4, false, '3', true}}},
        RunsCase{"CutOutsideACode",
                 k33 + "\x1B"
                       "5bbb",
                 {{0, 33, false, '7', true}, {33, 2, true, '5', true}, {35, 3, false, '5', false}}},
        RunsCase{
            "CutInsideACodeLosesTheCode",
            k33 + "b\x1B"
                  "5c",
            {{0, 34, false, '7', true}, {34, 2, true, '5', false}, {36, 1, false, '5', false}}},
        RunsCase{"CutSplitsARun",
                 k33 + "bcde",
                 {{0, 35, false, '7', true}, {35, 2, false, '7', false}}}),
    CaseName());

TEST(ColourRunsStyle, OnlyTheGivenEscapeMakesACode) {
  const std::vector<NamePiece> caret = name::ColourRuns(
      "a^1b\x1B"
      "2",
      '^');
  ASSERT_EQ(caret.size(), 3u);
  EXPECT_TRUE(caret[1].code);
  EXPECT_EQ(caret[2].length, 3u);  // b, ESC, 2: drawn as characters
}

TEST(PreviewColour, BeyondTheCutIsDimmedTowardsTheGround) {
  const std::vector<NamePiece> pieces = name::ColourRuns(k33 + "bcd", '\x1B');
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(name::PreviewColour(pieces[0]), (Rgb{255, 255, 255}));
  const Rgb dimmed = name::PreviewColour(pieces[1]);
  EXPECT_EQ(dimmed, (Rgb{163, 163, 169}));
}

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
  const auto width = [](std::size_t, std::size_t length) { return static_cast<int>(length) * 10; };
  const name::PreviewLine line = name::LayOutPreview(GetParam().text, '\x1B', 100, 10, width);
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

}  // namespace
