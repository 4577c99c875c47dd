// The configuration file's line rules: how its bytes become lines and lines become bytes.
// Pure: no file is touched here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace config {

using Lines = std::vector<std::string>;

struct ParsedLines {
  Lines lines;
  bool cutAtNul = false;  // the data held a NUL byte; the lines stop before it
};

// Cuts bytes into lines: CR LF, CR alone and LF alone each end a line; reading ends at the
// first NUL; a final line without a break counts, a break at the very end adds no empty line.
// No byte is converted.
ParsedLines ParseLines(std::string_view bytes);

// Every line followed by CR LF, nothing else.
std::string SerializeLines(const Lines& lines);

}  // namespace config
