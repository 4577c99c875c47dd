// The name the server keeps, and the game's rule of where a colour code starts.
#include "name/server_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "name/colour_code.h"
#include "name/name_style.h"
#include "tests/unit/case_name.h"

namespace {

using namespace std::string_literals;

// Runs tables of typed names through the name cleaning and compares the result byte for byte, then
// checks at which positions a colour code begins and which colour it has. Rows flow from the
// instantiated tables into the parameterised tests above them, and a row needs nothing from
// another row. The caret and escape styles are tested apart for the kept name and for the code
// lookup, because the same bytes mean different things in each; the cut-off table instead carries
// the style in its rows. The expected values turn on a limit of 35 bytes, counted after cleaning
// in caret style and on the raw bytes in escape style.
struct ServerNameCase {
  const char* name;
  std::string typed;
  std::string kept;
};

class CaretServerName : public ::testing::TestWithParam<ServerNameCase> {};

TEST_P(CaretServerName, KeepsWhatTheGameModuleKeeps) {
  EXPECT_EQ(name::ServerName(GetParam().typed, name::kCaretStyle), GetParam().kept);
}

// Fillers that put the next byte at a chosen distance from the limit: after 33 letters a two-byte
// code still fits, after 34 only a single byte does, and after 35 nothing.
const std::string k33(33, 'a');
const std::string k34(34, 'a');
const std::string k35(35, 'a');

// Blanks are counted across codes and only text restarts the count: in "a  ^1  b" the two blanks
// before the code and the first after it are kept, and the fourth is dropped. A dropped code uses
// up no room, so 34 letters plus "^0b^1c" keep the b as byte 35, and "^1" no longer fits. Colour
// codes alone do not make a name, but a kept blank after one does. The row with a NUL needs the s
// suffix, since a plain literal would already end there when converted to a string.
INSTANTIATE_TEST_SUITE_P(
    Rules, CaretServerName,
    ::testing::Values(ServerNameCase{"PlainNameAsItIs", "Player", "Player"},
                      ServerNameCase{"ColouredCodesKept", "Player^1X^7", "Player^1X^7"},
                      ServerNameCase{"BlackCodeDropped", "Player^0X", "PlayerX"},
                      ServerNameCase{"EveryBlackByteDropped", "a^8b^Hc^Pd^Xe^hf^pg^xh^ i^(j^@k^`l",
                                     "abcdefghijkl"},
                      ServerNameCase{"LetterAndPunctuationAreCodes", "^aA^9B^!C^zD",
                                     "^aA^9B^!C^zD"},
                      ServerNameCase{"LeadingBlanksDropped", "   Player", "Player"},
                      ServerNameCase{"BlackCodeAtTheStartBeforeBlanks", "^0  Player", "Player"},
                      ServerNameCase{"BlanksAfterAColouredCodeAtTheStartKept", "^1  X", "^1  X"},
                      ServerNameCase{"DroppedLeadingBlanksAreNoRow", "   ^1   X", "^1   X"},
                      ServerNameCase{"FourthBlankInARowDropped", "a      b", "a   b"},
                      ServerNameCase{"BlanksAcrossACodeAreOneRow", "a  ^1  b", "a  ^1 b"},
                      ServerNameCase{"TextEndsTheRow", "a   b   c", "a   b   c"},
                      ServerNameCase{"TrailingBlanksKept", "ab ", "ab "},
                      ServerNameCase{"CaretAtTheEndDropped", "Player^", "Player"},
                      ServerNameCase{"CaretPairIsACode", "a^^b", "a^^b"},
                      ServerNameCase{"CaretPairThenDigitIsText", "a^^1", "a^^1"},
                      ServerNameCase{"ExactlyThirtyFive", k35, k35},
                      ServerNameCase{"CutAfterThirtyFive", k35 + "b", k35},
                      ServerNameCase{"CodeThatFitsKept", k33 + "^1b", k33 + "^1"},
                      ServerNameCase{"CodeAcrossTheCutDroppedWithTheRest", k34 + "^1b", k34},
                      ServerNameCase{"BlackCodeAtTheCutTakesNoRoom", k34 + "^0b^1c", k34 + "b"},
                      ServerNameCase{"CutCountsAfterCleaning", "    " + k35 + "^0", k35},
                      ServerNameCase{"OnlyCodesIsUnnamed", "^1^2^3", "UnnamedPlayer"},
                      ServerNameCase{"OnlyBlanksIsUnnamed", "    ", "UnnamedPlayer"},
                      ServerNameCase{"EmptyIsUnnamed", "", "UnnamedPlayer"},
                      ServerNameCase{"KeptBlankIsText", "^1 ", "^1 "},
                      ServerNameCase{"EndsAtNul", "ab\0cd"s, "ab"},
                      ServerNameCase{"PercentArrivesAsDot", "100%", "100."},
                      ServerNameCase{"HighBytesArriveAsDots", "J\xF6rg\x80", "J.rg."}),
    CaseName());

// A fixture of its own, although the row type is shared: with both tests on one fixture, each row
// would run in both styles and fail in one of them.
class EscServerName : public ::testing::TestWithParam<ServerNameCase> {};

TEST_P(EscServerName, KeepsTheFirstThirtyFiveBytes) {
  EXPECT_EQ(name::ServerName(GetParam().typed, name::kEscStyle), GetParam().kept);
}

// Nothing is cleaned here: leading blanks, a row of four, "^0" and a last caret all stay, and an
// empty name gets no substitute. The cut may split a code, so 34 letters plus an escape and "1b"
// keep the escape as byte 35 without its digit. The literals are broken after \x1B because a hex
// escape would swallow a following digit or a letter such as b.
INSTANTIATE_TEST_SUITE_P(Rules, EscServerName,
                         ::testing::Values(ServerNameCase{"CodesAndBlanksAsTheyAre",
                                                          "  a\x1B"
                                                          "0    b^0 ^",
                                                          "  a\x1B"
                                                          "0    b^0 ^"},
                                           ServerNameCase{"EmptyStaysEmpty", "", ""},
                                           ServerNameCase{"PercentAndHighBytesAsTheyAre",
                                                          "J\xF6rg%", "J\xF6rg%"},
                                           ServerNameCase{"ExactlyThirtyFive", k35, k35},
                                           ServerNameCase{"CodeAcrossTheCutLeavesItsEscape",
                                                          k34 + "\x1B"
                                                                "1b",
                                                          k34 + "\x1B"}),
                         CaseName());

struct CutOffCase {
  const char* name;
  name::NameStyle style;
  std::string typed;
  std::string kept;
  // What cleaning would have kept beyond the limit, not the raw remainder of the typed text.
  std::string cutOff;
};

class ServerNameWithCutOff : public ::testing::TestWithParam<CutOffCase> {};

TEST_P(ServerNameWithCutOff, KeepsServerNameAndCleansOnPastTheCut) {
  const name::KeptAndCut parts = name::ServerNameWithCutOff(GetParam().typed, GetParam().style);
  EXPECT_EQ(parts.kept, GetParam().kept);
  // Ties both functions to the same kept part, so a change to the cleaning in just one of them
  // fails here even if the table is adjusted to it.
  EXPECT_EQ(parts.kept, name::ServerName(GetParam().typed, GetParam().style));
  EXPECT_EQ(parts.cutOff, GetParam().cutOff);
}

// Cleaning continues past the cut: "^0b" and six blanks before "c%" become "b   c.". The unnamed
// row has 18 codes, 36 bytes, before its x; 17 of them fit and hold no text, so the substitute
// name is kept and the cut-off part is empty even though an x was typed.
INSTANTIATE_TEST_SUITE_P(
    Rules, ServerNameWithCutOff,
    ::testing::Values(
        CutOffCase{"ShortNameLosesNothing", name::kCaretStyle, "Player^1X", "Player^1X", ""},
        CutOffCase{"CodeAcrossTheCutGoesWithTheRest", name::kCaretStyle, k34 + "^1bc", k34, "^1bc"},
        CutOffCase{"RestIsCleanedToo", name::kCaretStyle, k35 + "^0b      c%", k35, "b   c."},
        CutOffCase{"UnnamedLosesNothing", name::kCaretStyle,
                   "^1^2^3^4^5^6^7^1^2^3^4^5^6^7^1^2^3^4x", "UnnamedPlayer", ""},
        CutOffCase{"EscStyleCutsBytes", name::kEscStyle,
                   k34 + "\x1B"
                         "1b",
                   k34 + "\x1B", "1b"},
        CutOffCase{"EscStyleEndsAtNul", name::kEscStyle, k35 + "b\0c"s, k35, "b"}),
    CaseName());

// The caller asks for part of what was cut off; whether more would have been kept is told
// apart from what the cleaning drops anyway.
TEST(ServerNameWithCutOffLimit, StopsAfterTheBytesAskedFor) {
  // With a limit of 3, "bcd" fills the answer while the e is still to come, so both flags are set.
  const name::KeptAndCut more = name::ServerNameWithCutOff(k35 + "bcde", name::kCaretStyle, 3);
  EXPECT_EQ(more.kept, k35);
  EXPECT_EQ(more.cutOff, "bcd");
  EXPECT_TRUE(more.moreCutOff);
  EXPECT_TRUE(more.stoppedEarly);
  // "bc d" fills the limit of 4 exactly. What follows is two black codes and a lone caret, all
  // dropped by cleaning, so nothing more was cut off; that can only be known by reading on to the
  // end.
  const name::KeptAndCut dropped =
      name::ServerNameWithCutOff(k35 + "bc d^0^8^", name::kCaretStyle, 4);
  EXPECT_EQ(dropped.cutOff, "bc d");
  EXPECT_FALSE(dropped.moreCutOff);
  EXPECT_FALSE(dropped.stoppedEarly);  // it read to the end
  // Escape style drops none of these bytes, so a single one decides: four past the cut exceed the
  // limit of 3, while exactly three do not.
  EXPECT_TRUE(name::ServerNameWithCutOff(k35 + "bcde", name::kEscStyle, 3).moreCutOff);
  EXPECT_FALSE(name::ServerNameWithCutOff(k35 + "bcd", name::kEscStyle, 3).moreCutOff);
}

struct CodeCase {
  const char* name;
  std::string text;
  std::size_t at;
  // No value means that no code starts at this position; 0 is a real answer, the colour black, and
  // must not be confused with it.
  std::optional<std::size_t> colour;
};

class CaretCodeAt : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CaretCodeAt, FindsTheCodeAndItsColour) {
  EXPECT_EQ(name::CodeColourAt(GetParam().text, GetParam().at, name::kCaretStyle),
            GetParam().colour);
}

// The expected colours equal the low three bits of the byte after the caret: 'a' is 0x61 and gives
// 1, 0xE4 gives 4, '8' is 0x38 and gives 0. A caret needs a following byte that is neither NUL nor
// another caret, so in "^^1" position 0 is text and position 1 starts the code.
INSTANTIATE_TEST_SUITE_P(
    Positions, CaretCodeAt,
    ::testing::Values(CodeCase{"Digit", "^3", 0, 3}, CodeCase{"EightIsBlack", "^8", 0, 0},
                      CodeCase{"LetterIsRed", "^a", 0, 1}, CodeCase{"BlankIsBlack", "^ ", 0, 0},
                      CodeCase{"PunctuationHasAColour", "^!", 0, 1},
                      CodeCase{"HighByteHasAColour", "^\xE4", 0, 4},
                      CodeCase{"CaretAtTheEndIsText", "a^", 1, std::nullopt},
                      CodeCase{"CaretBeforeNulIsText", "^\0"s, 0, std::nullopt},
                      CodeCase{"FirstOfAPairIsText", "^^1", 0, std::nullopt},
                      CodeCase{"SecondOfAPairStartsACode", "^^1", 1, 1},
                      CodeCase{"TextIsNoCode", "a1", 0, std::nullopt},
                      CodeCase{"EscIsNoCode",
                               "\x1B"
                               "1",
                               0, std::nullopt}),
    CaseName());

class EscCodeAt : public ::testing::TestWithParam<CodeCase> {};

TEST_P(EscCodeAt, FindsTheCodeAndItsColour) {
  EXPECT_EQ(name::CodeColourAt(GetParam().text, GetParam().at, name::kEscStyle), GetParam().colour);
}

// Only the digits are shown as colours in this style, 0 and 7 being the ends tested; '8' and 'a',
// which caret style turns into 0 and 1, leave the escape as text.
INSTANTIATE_TEST_SUITE_P(Positions, EscCodeAt,
                         ::testing::Values(CodeCase{"Digit",
                                                    "\x1B"
                                                    "0",
                                                    0, 0},
                                           CodeCase{"Seven",
                                                    "\x1B"
                                                    "7",
                                                    0, 7},
                                           CodeCase{"EightIsText",
                                                    "\x1B"
                                                    "8",
                                                    0, std::nullopt},
                                           CodeCase{"LetterIsText",
                                                    "\x1B"
                                                    "a",
                                                    0, std::nullopt},
                                           CodeCase{"EscAtTheEndIsText", "a\x1B", 1, std::nullopt},
                                           CodeCase{"CaretIsNoCode", "^1", 0, std::nullopt}),
                         CaseName());

}  // namespace
