/*
 * Converts the field's UTF-8 to code page 1252 and steps through it by whole characters. All the
 * stepping rests on IsContinuation: a character starts at each byte that is not a continuation
 * byte.
 */
#include "backends/fltk/cp1252_text.h"

#include <algorithm>

#include "text/cp1252_codec.h"

namespace backends {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<std::string> FieldInputToCp1252(std::string_view utf8) {
  if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
  return text::Utf8ToCp1252(utf8);
}

std::string FieldTextToCp1252(std::string_view utf8) {
  if (std::optional<std::string> whole = FieldInputToCp1252(utf8)) return *whole;
  std::string cp1252;
  while (!utf8.empty()) {
    // Offset of the second character, hence the first one's length: 2 for "é" followed by "a". At
    // least one byte must go in each pass, or the loop would not end.
    const std::size_t length = std::max<std::size_t>(1, Utf8OffsetOfChar(utf8, 1));
    if (const auto one = FieldInputToCp1252(utf8.substr(0, length))) cp1252 += *one;
    utf8.remove_prefix(length);
  }
  return cp1252;
}

std::string_view Utf8Head(std::string_view utf8, std::size_t bytes) {
  // Also keeps the index below in range. For "aé" (61 C3 A9) and 2 bytes, the cut falls on A9 and
  // moves back to 1, leaving "a".
  if (bytes >= utf8.size()) return utf8;
  while (bytes > 0 && IsContinuation(static_cast<unsigned char>(utf8[bytes]))) --bytes;
  return utf8.substr(0, bytes);
}

// `at` must be above 0, since the first step back is taken unchecked.
std::size_t Utf8FieldText::CharBefore(std::size_t at) const {
  do {
    --at;
  } while (at > 0 && IsContinuation(static_cast<unsigned char>(utf8_[at])));
  return at;
}

std::size_t Utf8FieldText::CharAfter(std::size_t at) const {
  do {
    ++at;
  } while (at < utf8_.size() && IsContinuation(static_cast<unsigned char>(utf8_[at])));
  return at;
}

char Utf8FieldText::Cp1252At(std::size_t at) const {
  const std::optional<std::string> one = text::Utf8ToCp1252(utf8_.substr(at, CharAfter(at) - at));
  return one && one->size() == 1 ? (*one)[0] : '?';
}

int Utf8CharsBefore(std::string_view utf8, std::size_t bytes) {
  const std::string_view head = utf8.substr(0, bytes);
  return static_cast<int>(std::count_if(head.begin(), head.end(), [](char c) {
    return !IsContinuation(static_cast<unsigned char>(c));
  }));
}

std::size_t Utf8OffsetOfChar(std::string_view utf8, int chars) {
  std::size_t offset = 0;
  for (int seen = 0; offset < utf8.size(); ++offset) {
    // Only starting bytes are counted, and compared before counting: in "aéb", chars = 2 stops at
    // offset 3. A count past the end gives the text's size.
    if (!IsContinuation(static_cast<unsigned char>(utf8[offset])) && seen++ == chars) break;
  }
  return offset;
}

}  // namespace backends
