// How the configuration file's bytes become lines, and lines become bytes again.
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "tests/unit/case_name.h"

namespace {

using config::Lines;
using namespace std::string_literals;

struct LineCase {
  const char* name;
  std::string bytes;
  Lines lines;
  bool cutAtNul = false;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, CutsBytesIntoLines) {
  const config::ParsedLines parsed = config::ParseLines(GetParam().bytes);
  EXPECT_EQ(parsed.lines, GetParam().lines);
  EXPECT_EQ(parsed.cutAtNul, GetParam().cutAtNul);
}

// Whatever the breaks were, the lines come back with CR LF after each, and read the same.
TEST_P(LineRules, WritesEveryLineWithCrLfAndReadsItBack) {
  const Lines& lines = GetParam().lines;
  const std::string written = config::SerializeLines(lines);
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(written, expected);
  EXPECT_EQ(config::ParseLines(written).lines, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRules,
    ::testing::Values(LineCase{"Empty", "", {}},
                      LineCase{"CrLf", "seta a 1\r\nseta b 2\r\n", {"seta a 1", "seta b 2"}},
                      LineCase{"LfOnly", "a\nb\n", {"a", "b"}},
                      LineCase{"CrOnly", "a\rb\r", {"a", "b"}},
                      LineCase{"LfCrEndsALineThenAnEmptyOne", "a\n\rb", {"a", "", "b"}},
                      LineCase{"CrCrLfEndsALineThenAnEmptyOne", "a\r\r\nb", {"a", "", "b"}},
                      LineCase{"NoFinalBreak", "a\r\nlast", {"a", "last"}},
                      LineCase{"OnlyABreak", "\r\n", {""}},
                      LineCase{"EmptyLinesKept", "\n\n\n", {"", "", ""}},
                      LineCase{"StopsAtNul", "a\r\nb\0c\r\nd\r\n"s, {"a", "b"}, true},
                      LineCase{"NulFirst", "\0a"s, {}, true},
                      LineCase{"ColourCodesAndHighBytes",
                               "set name \"\x1B"
                               "1Sp\xE4t\x1B"
                               "7\"\r\n\x80\xFF\xA0\n",
                               {"set name \"\x1B"
                                "1Sp\xE4t\x1B"
                                "7\"",
                                "\x80\xFF\xA0"}},
                      LineCase{"LongLineHeldWhole",
                               std::string(10000, 'x') + "\r\ny",
                               {std::string(10000, 'x'), "y"}}),
    CaseName());

}  // namespace
