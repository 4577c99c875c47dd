// Feeds any bytes to the configuration file's line rules: parsing never crashes, the lines
// hold no break and no NUL, serializing writes only CR LF breaks, and parsing what was
// serialized gives the same lines. A broken rule aborts, which libFuzzer reports as a crash
// with its input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/line_rules.h"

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

void CheckRules(std::string_view bytes, const config::ParsedLines& parsed) {
  Expect(parsed.cutAtNul == (bytes.find('\0') != std::string_view::npos),
         "the lines are cut exactly when the bytes hold a NUL");
  for (const std::string& line : parsed.lines) {
    Expect(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
           "no line holds a CR, an LF or a NUL");
  }
  const std::string written = config::SerializeLines(parsed.lines);
  Expect(OnlyCrLfBreaks(written), "serializing writes only CR LF breaks");
  const config::ParsedLines again = config::ParseLines(written);
  Expect(again.lines == parsed.lines, "the serialized lines read back the same");
  Expect(!again.cutAtNul, "serialized lines hold no NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const config::ParsedLines parsed = config::ParseLines(bytes);
  CheckRules(bytes, parsed);
  return 0;
}
