// A dialog's words too long for a line are broken, as Windows' message box breaks them; the
// rest is left for FLTK to wrap at its blanks.
#include "backends/fltk/long_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/unit/case_name.h"

namespace {

struct BreakCase {
  const char* name;
  std::string utf8;
  std::string broken;
};

class LongWords : public ::testing::TestWithParam<BreakCase> {};

// Every character one unit wide, a line four.
TEST_P(LongWords, AreBrokenWhereTheNextCharacterWouldPassTheLine) {
  const auto oneEach = [](std::string_view) { return 1.0; };
  EXPECT_EQ(backends::WithLongWordsBroken(GetParam().utf8, 4, oneEach), GetParam().broken);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongWords,
    ::testing::Values(BreakCase{"Empty", "", ""},
                      BreakCase{"ShortWordsLeftToTheToolkit", "ab cd efgh\nij", "ab cd efgh\nij"},
                      BreakCase{"LongWordAfterShortOnes", "Den /a/b/c/d/e gibt",
                                "Den /a/b\n/c/d\n/e gibt"},
                      BreakCase{"EachWordOnItsOwn", "abcde fghij", "abcd\ne fghi\nj"},
                      BreakCase{"AfterALineBreak", "x\nabcdefgh", "x\nabcd\nefgh"},
                      // ä and € are two and three bytes; "@@" draws one '@'.
                      BreakCase{"CharactersStayWhole", "\xC3\xA4\xC3\xA4\xC3\xA4\xE2\x82\xAC@@",
                                "\xC3\xA4\xC3\xA4\xC3\xA4\xE2\x82\xAC\n@@"},
                      BreakCase{"DoubledAtSignStaysWhole", "abc@@d", "abc@@\nd"}),
    CaseName());

}  // namespace
