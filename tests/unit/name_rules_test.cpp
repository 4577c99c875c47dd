// Which rule a name breaks first, in either style of colour code.
#include "name/name_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/unit/case_name.h"

namespace {

using name::BrokenRule;
using namespace std::string_literals;

struct RuleCase {
  const char* name;
  std::string text;
  std::optional<BrokenRule> esc;    // in the style of the early releases
  std::optional<BrokenRule> caret;  // in the style of 1.32 and later
};

class FirstBrokenRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FirstBrokenRule, IsTheFirstInTheOrderTheyAreChecked) {
  EXPECT_EQ(name::FirstBrokenRule(GetParam().text, name::kEscStyle), GetParam().esc);
  EXPECT_EQ(name::FirstBrokenRule(GetParam().text, name::kCaretStyle), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstBrokenRule,
    ::testing::Values(
        RuleCase{"Empty", "", BrokenRule::Empty, BrokenRule::Empty},
        RuleCase{"Blank", " ", std::nullopt, std::nullopt},
        RuleCase{"PrintableAsciiToItsEdges", " !}~^7", std::nullopt, std::nullopt},
        RuleCase{"DoubleQuote", "a\"b", BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"Backslash", "a\\b", BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"Semicolon", "a;b", BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"CarriageReturn", "a\rb", BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"LineFeed", "a\nb", BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"Nul", "a\0b"s, BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"LongestWhole", std::string(name::kMaxNameBytes, 'a'), std::nullopt, std::nullopt},
        RuleCase{"OneByteTooLong", std::string(name::kMaxNameBytes + 1, 'a'), BrokenRule::TooLong,
                 BrokenRule::TooLong},
        // An unsafe byte counts before the length, the length before the style's bytes.
        RuleCase{"TooLongAndUnsafe", std::string(name::kMaxNameBytes + 1, ';'),
                 BrokenRule::UnsafeByte, BrokenRule::UnsafeByte},
        RuleCase{"TooLongAndAGermanLetter", std::string(name::kMaxNameBytes, 'a') + "\xE4",
                 BrokenRule::TooLong, BrokenRule::TooLong},
        RuleCase{"GermanLetter", "Sp\xE4t", std::nullopt, BrokenRule::OutsideStyle},
        RuleCase{"EscCode",
                 "a\x1B"
                 "1b",
                 std::nullopt, BrokenRule::OutsideStyle},
        RuleCase{"Delete", "a\x7F", std::nullopt, BrokenRule::OutsideStyle},
        RuleCase{"UnsafeAndAGermanLetter", "\xE4;", BrokenRule::UnsafeByte,
                 BrokenRule::UnsafeByte}),
    CaseName());

}  // namespace
