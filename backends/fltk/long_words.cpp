#include "backends/fltk/long_words.h"

#include <cstddef>

namespace backends {

namespace {

bool EndsWord(char c) { return c == ' ' || c == '\n'; }

// The bytes of the character that starts at `at`: a UTF-8 lead byte and its continuation
// bytes, or FLTK's "@@", which draws one '@'.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) == "@@") return 2;
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

}  // namespace

std::string WithLongWordsBroken(std::string_view utf8, double width,
                                const std::function<double(std::string_view)>& widthOf) {
  std::string broken;
  broken.reserve(utf8.size());
  double lineWidth = 0;  // of the word's part on the current line
  for (std::size_t at = 0; at < utf8.size();) {
    if (EndsWord(utf8[at])) {
      broken += utf8[at++];
      lineWidth = 0;
      continue;
    }
    const std::string_view character = utf8.substr(at, CharacterLength(utf8, at));
    const double characterWidth = widthOf(character);
    if (lineWidth > 0 && lineWidth + characterWidth > width) {
      broken += '\n';
      lineWidth = 0;
    }
    broken += character;
    lineWidth += characterWidth;
    at += character.size();
  }
  return broken;
}

}  // namespace backends
