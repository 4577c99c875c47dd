// Feeds any bytes to the configuration file's line rules: parsing never crashes, it gives the
// lines that a plain reading of the rules gives, the lines hold no break and no NUL, they are
// held with only CR LF breaks, and parsing what they are held as gives the same lines; the
// break scanner finds what its byte loops find. A broken rule aborts, which libFuzzer reports
// as a crash with its input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "config/lines/break_scan.h"
#include "config/lines/line_rules.h"

namespace {

void Expect(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "rule broken: %s\n", rule);
  std::abort();
}

// Every CR is followed by an LF and every LF follows a CR.
bool OnlyCrLfBreaks(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

// The rules read byte by byte, as they are written down: a line ends at CR, LF or NUL; after
// it one CR is skipped if it stands next, then one LF; reading ends at the first NUL.
std::vector<std::string> PlainReading(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] != '\0') {
    std::string line;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n' && bytes[pos] != '\0') {
      line += bytes[pos++];
    }
    lines.push_back(line);
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return lines;
}

void CheckRules(std::string_view bytes, const config::ParsedLines& parsed) {
  Expect(parsed.cutAtNul == (bytes.find('\0') != std::string_view::npos),
         "the lines are cut exactly when the bytes hold a NUL");
  const std::vector<std::string> plain = PlainReading(bytes);
  Expect(std::vector<std::string>(parsed.lines.begin(), parsed.lines.end()) == plain,
         "the lines are those of the rules read byte by byte");
  Expect(parsed.lines.size() == plain.size(), "the lines are counted right");
  for (std::string_view line : parsed.lines) {
    Expect(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
           "no line holds a CR, an LF or a NUL");
  }
  const std::string_view written = parsed.lines.Text();
  Expect(OnlyCrLfBreaks(written), "the lines are held with only CR LF breaks");
  const config::ParsedLines again = config::ParseLines(written);
  Expect(again.lines == parsed.lines, "the serialized lines read back the same");
  Expect(!again.cutAtNul, "serialized lines hold no NUL");
}

// The scanner against its reference, at the end of the bytes and at a few places before it.
void CheckScanner(std::string_view bytes) {
  namespace scan = config::scan;
  const char* data = bytes.data();
  Expect(scan::FindBreaks(data, bytes.size()) == scan::FindBreaksByteByByte(data, bytes.size()),
         "the scanner counts the breaks its byte loop counts");
  Expect(scan::FindBreaksBy16(data, bytes.size()) == scan::FindBreaksByteByByte(data, bytes.size()),
         "the sixteen-byte scanner counts the breaks its byte loop counts");
  for (std::size_t end : {bytes.size(), bytes.size() - bytes.size() / 3, bytes.size() / 2}) {
    Expect(scan::LastBreakBefore(data, end) == scan::LastBreakBeforeByteByByte(data, end),
           "the scanner finds the last break its byte loop finds");
    for (char c : {'\r', '\n'}) {
      for (std::size_t floor : {std::size_t{0}, end / 2}) {
        Expect(scan::RowStart(data, end, c, floor) == scan::RowStartByteByByte(data, end, c, floor),
               "the scanner finds the row's start its byte loop finds");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const config::ParsedLines parsed = config::ParseLines(bytes);
  CheckRules(bytes, parsed);
  CheckScanner(bytes);
  return 0;
}
