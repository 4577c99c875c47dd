#include "name/colour_code.h"

namespace name {

std::size_t ColourOfCodeByte(char byte) {
  // The game takes the byte as a signed char; 256 is a multiple of eight, so the unsigned
  // value gives the same remainder.
  return static_cast<std::size_t>((static_cast<unsigned char>(byte) - '0') & 7);
}

std::optional<std::size_t> CodeColourAt(std::string_view text, std::size_t at,
                                        const NameStyle& style) {
  if (at + 1 >= text.size() || text[at] != style.escape) return std::nullopt;
  const char next = text[at + 1];
  if (style.escape == kCaretStyle.escape) {
    if (next == '\0' || next == '^') return std::nullopt;
    return ColourOfCodeByte(next);
  }
  if (next < '0' || next > '7') return std::nullopt;
  return static_cast<std::size_t>(next - '0');
}

}  // namespace name
