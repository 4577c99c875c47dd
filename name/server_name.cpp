#include "name/server_name.h"

#include "name/colour_code.h"
#include "name/colour_runs.h"

namespace name {

namespace {

constexpr std::string_view kUnnamed = "UnnamedPlayer";

// More blanks than this in a row are dropped.
constexpr int kMaxBlanksInARow = 3;

std::string CleanedCaretName(std::string_view name) {
  std::string kept;
  bool textKept = false;
  int blanksInARow = 0;
  std::size_t at = 0;
  while (at < name.size()) {
    const char byte = name[at];
    if (byte == '^') {
      if (at + 1 == name.size()) break;  // a '^' at the end colours nothing
      const bool black = ColourOfCodeByte(name[at + 1]) == 0;
      if (!black) {
        if (kept.size() + 2 > kServerNameBytes) break;
        kept.append(name.substr(at, 2));
      }
      at += 2;
      continue;
    }
    ++at;
    if (byte == ' ') {
      if (kept.empty()) continue;
      if (++blanksInARow > kMaxBlanksInARow) continue;
    } else {
      blanksInARow = 0;
    }
    if (kept.size() + 1 > kServerNameBytes) break;
    kept += byte;
    textKept = true;
  }
  if (!textKept) return std::string(kUnnamed);
  return kept;
}

// The network carries '%' and bytes from 0x80 up as '.'.
void AsSentOverTheNetwork(std::string& name) {
  for (char& byte : name) {
    if (byte == '%' || static_cast<unsigned char>(byte) >= 0x80) byte = '.';
  }
}

}  // namespace

std::string ServerName(std::string_view name, const NameStyle& style) {
  name = name.substr(0, name.find('\0'));
  if (style.escape != kCaretStyle.escape) return std::string(name.substr(0, kServerNameBytes));
  std::string kept = CleanedCaretName(name);
  AsSentOverTheNetwork(kept);
  return kept;
}

}  // namespace name
