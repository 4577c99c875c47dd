// How the configuration file's bytes become lines, and lines become bytes again.
#include "config/lines/line_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/case_name.h"

namespace {

using config::Lines;
using namespace std::string_literals;

struct LineCase {
  const char* name;
  std::string bytes;
  Lines lines;
  std::string written;  // what saving the lines writes
  bool cutAtNul = false;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, CutsBytesIntoLines) {
  const config::ParsedLines parsed = config::ParseLines(GetParam().bytes);
  EXPECT_EQ(parsed.lines, GetParam().lines);
  EXPECT_EQ(parsed.cutAtNul, GetParam().cutAtNul);
}

// Whatever the breaks were, the lines are held with CR LF after each, and read the same.
TEST_P(LineRules, HoldsEveryLineWithCrLfAndReadsItBack) {
  const config::Lines parsed = config::ParseLines(GetParam().bytes).lines;
  EXPECT_EQ(parsed.Text(), GetParam().written);
  EXPECT_EQ(parsed.size(), GetParam().lines.size());
  EXPECT_EQ(config::ParseLines(parsed.Text()).lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRules,
    ::testing::Values(
        LineCase{"Empty", "", {}, ""},
        LineCase{"CrLf",
                 "seta a 1\r\nseta b 2\r\n",
                 {"seta a 1", "seta b 2"},
                 "seta a 1\r\nseta b 2\r\n"},
        LineCase{"LfOnly", "a\nb\n", {"a", "b"}, "a\r\nb\r\n"},
        LineCase{"CrOnly", "a\rb\r", {"a", "b"}, "a\r\nb\r\n"},
        LineCase{"LfCrEndsALineThenAnEmptyOne", "a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        LineCase{"CrCrLfEndsALineThenAnEmptyOne", "a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        LineCase{"NoFinalBreak", "a\r\nlast", {"a", "last"}, "a\r\nlast\r\n"},
        LineCase{"OnlyABreak", "\r\n", {""}, "\r\n"},
        LineCase{"EmptyLinesKept", "\n\n\n", {"", "", ""}, "\r\n\r\n\r\n"},
        // Every kind of break, first and last among them, each line moving by a different
        // amount.
        LineCase{"MixedBreaks",
                 "\ra\n\rbc\r\r\nd\r\n\n\ne\n\r",
                 {"", "a", "", "bc", "", "d", "", "", "e", ""},
                 "\r\na\r\n\r\nbc\r\n\r\nd\r\n\r\n\r\ne\r\n\r\n"},
        LineCase{"StopsAtNul", "a\r\nb\0c\r\nd\r\n"s, {"a", "b"}, "a\r\nb\r\n", true},
        LineCase{"NulFirst", "\0a"s, {}, "", true},
        LineCase{"ColourCodesAndHighBytes",
                 "set name \"\x1B"
                 "1Sp\xE4t\x1B"
                 "7\"\r\n\x80\xFF\xA0\n",
                 {"set name \"\x1B"
                  "1Sp\xE4t\x1B"
                  "7\"",
                  "\x80\xFF\xA0"},
                 "set name \"\x1B"
                 "1Sp\xE4t\x1B"
                 "7\"\r\n\x80\xFF\xA0\r\n"},
        LineCase{"LongLineHeldWhole",
                 std::string(10000, 'x') + "\r\ny",
                 {std::string(10000, 'x'), "y"},
                 std::string(10000, 'x') + "\r\ny\r\n"}),
    CaseName());

// The room asked for holds the lines a save appends: appending them moves no byte, whether
// the breaks grew (LF) or not (CR LF); without it the buffer grows.
TEST(LineRulesRoom, LinesAppendedIntoTheRoomStayWhereTheyAre) {
  const std::string line = "seta name \"x\"";
  std::string crLfs;
  for (int i = 0; i < 2000; ++i) crLfs += "a\r\n";
  for (const std::string& bytes : {std::string(5000, '\n'), crLfs}) {
    const std::size_t appended = 2 * (line.size() + 2);
    config::Lines lines = config::ParseLines(files::Bytes(bytes), appended).lines;
    const std::size_t room = lines.Room();
    EXPECT_GE(room, appended);
    const char* before = lines.Text().data();
    lines.push_back(line);
    lines.push_back(line);
    EXPECT_EQ(lines.Text().data(), before);
    EXPECT_EQ(lines.Room(), room - appended);
    EXPECT_EQ(lines.back(), line);
  }
}

}  // namespace
