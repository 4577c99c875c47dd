// Which rule a name breaks first, and at which byte, in either style of colour code.
#include "name/name_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/unit/case_name.h"

namespace name {

void PrintTo(const Breach& breach, std::ostream* out) {
  *out << "rule " << static_cast<int>(breach.rule) << " at " << breach.at;
}

}  // namespace name

namespace {

using name::Breach;
using name::BrokenRule;
using namespace std::string_literals;

constexpr Breach Unsafe(std::size_t at) { return {BrokenRule::UnsafeByte, at}; }
constexpr Breach Outside(std::size_t at) { return {BrokenRule::OutsideStyle, at}; }
constexpr Breach kEmpty{BrokenRule::Empty, 0};
constexpr Breach kTooLong{BrokenRule::TooLong, name::kMaxNameBytes};

struct RuleCase {
  const char* name;
  std::string text;
  std::optional<Breach> esc;    // in the style of the early releases
  std::optional<Breach> caret;  // in the style of 1.32 and later
};

class FirstBrokenRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FirstBrokenRule, IsTheFirstInTheOrderTheyAreCheckedAtItsFirstByte) {
  EXPECT_EQ(name::FirstBrokenRule(GetParam().text, name::kEscStyle), GetParam().esc);
  EXPECT_EQ(name::FirstBrokenRule(GetParam().text, name::kCaretStyle), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstBrokenRule,
    ::testing::Values(
        RuleCase{"Empty", "", kEmpty, kEmpty},
        RuleCase{"PrintableAsciiToItsEdges", " !}~^7", std::nullopt, std::nullopt},
        RuleCase{"Blank", " ", std::nullopt, std::nullopt},
        RuleCase{"DoubleQuote", "a\"b", Unsafe(1), Unsafe(1)},
        RuleCase{"Backslash", "a\\b", Unsafe(1), Unsafe(1)},
        RuleCase{"Semicolon", "a;b", Unsafe(1), Unsafe(1)},
        RuleCase{"CarriageReturn", "a\rb", Unsafe(1), Unsafe(1)},
        RuleCase{"LineFeed", "a\nb", Unsafe(1), Unsafe(1)},
        RuleCase{"Nul", "a\0b"s, Unsafe(1), Unsafe(1)},
        RuleCase{"FirstOfTwoUnsafe", "ab;c\"", Unsafe(2), Unsafe(2)},
        RuleCase{"LongestWhole", std::string(name::kMaxNameBytes, 'a'), std::nullopt, std::nullopt},
        RuleCase{"OneByteTooLong", std::string(name::kMaxNameBytes + 1, 'a'), kTooLong, kTooLong},
        // An unsafe byte counts before the length, the length before the style's bytes.
        RuleCase{"TooLongAndUnsafe", std::string(name::kMaxNameBytes, 'a') + ";",
                 Unsafe(name::kMaxNameBytes), Unsafe(name::kMaxNameBytes)},
        RuleCase{"TooLongAndAGermanLetter", std::string(name::kMaxNameBytes, 'a') + "\xE4",
                 kTooLong, kTooLong},
        RuleCase{"GermanLetter", "Sp\xE4t", std::nullopt, Outside(2)},
        RuleCase{"EscCode",
                 "a\x1B"
                 "1b",
                 std::nullopt, Outside(1)},
        RuleCase{"Delete", "a\x7F", std::nullopt, Outside(1)},
        RuleCase{"FirstOfTwoOutside", "ab\xFC\x1B", std::nullopt, Outside(2)},
        // The unsafe byte is named even where a byte outside the style comes before it.
        RuleCase{"UnsafeAfterAGermanLetter", "\xE4;", Unsafe(1), Unsafe(1)}),
    CaseName());

}  // namespace
