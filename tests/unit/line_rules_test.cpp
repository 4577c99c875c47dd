// How the configuration file's bytes become lines, and lines become bytes again.
#include "config/line_rules.h"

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

// The lines as built from their parts: each followed by CR LF.
std::string Written(const std::vector<std::string>& lines) {
  std::string written;
  for (const std::string& line : lines) written += line + "\r\n";
  return written;
}

void ExpectLines(const std::string& bytes, const std::vector<std::string>& lines,
                 bool cutAtNul = false) {
  const config::ParsedLines parsed = config::ParseLines(bytes);
  EXPECT_EQ(std::vector<std::string>(parsed.lines.begin(), parsed.lines.end()), lines);
  EXPECT_EQ(parsed.lines.size(), lines.size());
  EXPECT_EQ(parsed.lines.Text(), Written(lines));
  EXPECT_EQ(parsed.cutAtNul, cutAtNul);
}

// The bytes are looked at many at a time, each block beside the byte after it, in rounds of
// blocks: a break of each kind and a NUL at every place in a block, across two, in the last
// bytes, and around the end of a round.
TEST(LineRulesInBlocks, BreakOrNulAtEveryOffset) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at <= 40; ++at) offsets.push_back(at);
  for (std::size_t at : {4078, 4079, 4080, 4081, 5000}) offsets.push_back(at);
  for (const std::string& mark : {"\r"s, "\n"s, "\r\n"s, "\0"s}) {
    for (std::size_t before : offsets) {
      for (std::size_t after : {0, 1, 2, 15, 16, 17, 40}) {
        SCOPED_TRACE(testing::Message() << "mark " << static_cast<int>(mark[0]) << mark.size()
                                        << " after " << before << " bytes, then " << after);
        const std::string x(before, 'x');
        const std::string y(after, 'y');
        if (mark == "\0"s) {
          ExpectLines(x + mark + y + "\r\n",
                      before == 0 ? std::vector<std::string>{} : std::vector{x}, true);
        } else if (after == 0) {
          ExpectLines(x + mark, {x});
        } else {
          ExpectLines(x + mark + y, {x, y});
        }
      }
    }
  }
}

// Rows of empty lines, shorter and longer than a block, each kind of break, and an LF that
// follows a CR ending a line with it.
TEST(LineRulesInBlocks, RowsOfEmptyLines) {
  for (const std::string& lead : {"a"s, "a\r"s}) {
    for (const std::string& row : {"\n"s, "\r"s, "\r\n"s}) {
      if (lead == "a\r" && row != "\n") continue;
      for (std::size_t count = 1; count <= 40; ++count) {
        for (const std::string& tail : {""s, "b"s, "b\n"s}) {
          SCOPED_TRACE(testing::Message() << "lead " << lead.size() << ", " << count << " of "
                                          << static_cast<int>(row[0]) << row.size());
          std::string bytes = lead;
          for (std::size_t i = 0; i < count; ++i) bytes += row;
          std::vector<std::string> lines{"a"};
          lines.resize(count, "");
          if (!tail.empty()) lines.push_back("b");
          ExpectLines(bytes + tail, lines);
        }
      }
    }
  }
}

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
