// The break scanner, which looks at the bytes many at a time, against its byte loops, and the
// line rules on it where the blocks and their rounds meet.
#include "config/lines/break_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/lines/line_rules.h"
#include "tests/unit/case_name.h"

namespace {

using namespace std::string_literals;
namespace scan = config::scan;

struct ScanCase {
  const char* name;
  std::string bytes;
};

class BreakScan : public ::testing::TestWithParam<ScanCase> {};

// At every end, and for rows of each kind of break, looked for to the start or half way.
TEST_P(BreakScan, FindsWhatTheByteLoopsFind) {
  const std::string& bytes = GetParam().bytes;
  const char* data = bytes.data();
  EXPECT_EQ(scan::FindBreaks(data, bytes.size()), scan::FindBreaksByteByByte(data, bytes.size()));
  EXPECT_EQ(scan::FindBreaksBy16(data, bytes.size()),
            scan::FindBreaksByteByByte(data, bytes.size()));
  for (std::size_t end = 0; end <= bytes.size(); ++end) {
    SCOPED_TRACE(testing::Message() << "end " << end);
    EXPECT_EQ(scan::LastBreakBefore(data, end), scan::LastBreakBeforeByteByByte(data, end));
    for (char c : {'\r', '\n'}) {
      for (std::size_t floor : {std::size_t{0}, end / 2}) {
        EXPECT_EQ(scan::RowStart(data, end, c, floor),
                  scan::RowStartByteByByte(data, end, c, floor));
      }
    }
  }
}

std::string Repeated(const std::string& part, std::size_t times) {
  std::string whole;
  for (std::size_t i = 0; i < times; ++i) whole += part;
  return whole;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BreakScan,
    ::testing::Values(
        ScanCase{"empty", ""}, ScanCase{"no_break", std::string(50, 'x')},
        ScanCase{"lfs", std::string(50, '\n')}, ScanCase{"crs", std::string(50, '\r')},
        ScanCase{"cr_lfs", Repeated("\r\n", 25)},
        // A CR that ends one block and the LF that starts the next.
        ScanCase{"cr_lf_across_blocks", std::string(15, 'x') + "\r\n" + std::string(33, '\n')},
        ScanCase{"cr_lf_across_wide_blocks", std::string(31, 'x') + "\r\n" + std::string(65, '\n')},
        ScanCase{"nul_in_the_second_wide_block",
                 std::string(40, '\n') + "\0"s + std::string(40, '\r')},
        ScanCase{"lf_row_after_a_cr", "a\r" + std::string(47, '\n')},
        ScanCase{"nul_in_the_second_block", std::string(20, '\n') + "\0"s + std::string(20, '\r')},
        ScanCase{"nul_in_the_last_byte", std::string(32, '\r') + "\0"s},
        ScanCase{"mixed", Repeated("ab\r\ncd\n\r\re", 9)},
        // Past the first round of 255 blocks.
        ScanCase{"past_a_round", Repeated("\r\n\n\rxyz", 600)},
        ScanCase{"past_a_wide_round", Repeated("\r\n\n\rxyz", 1200)}),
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

}  // namespace
