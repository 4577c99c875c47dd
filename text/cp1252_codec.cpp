#include "text/cp1252_codec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace text {

namespace {

// The characters of the bytes 0x80 to 0x9F, where code page 1252 differs from Latin-1; the
// undefined bytes keep their own number. Every other byte is the character of its number.
constexpr std::array<char32_t, 32> kHighCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

bool InHighRange(char32_t code) { return code >= 0x80 && code < 0xA0; }

char32_t CharacterOf(unsigned char byte) {
  return InHighRange(byte) ? kHighCharacters[byte - 0x80] : byte;
}

std::optional<char> ByteOf(char32_t character) {
  if (character < 0x100 && !InHighRange(character)) return static_cast<char>(character);
  const auto found = std::find(kHighCharacters.begin(), kHighCharacters.end(), character);
  if (found == kHighCharacters.end()) return std::nullopt;
  return static_cast<char>(0x80 + (found - kHighCharacters.begin()));
}

void AppendUtf8(std::string& out, char32_t character) {
  const auto unit = [](char32_t bits) { return static_cast<char>(bits); };
  if (character < 0x80) {
    out += unit(character);
  } else if (character < 0x800) {
    out += unit(0xC0 | (character >> 6));
    out += unit(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += unit(0xE0 | (character >> 12));
    out += unit(0x80 | ((character >> 6) & 0x3F));
    out += unit(0x80 | (character & 0x3F));
  } else {
    out += unit(0xF0 | (character >> 18));
    out += unit(0x80 | ((character >> 12) & 0x3F));
    out += unit(0x80 | ((character >> 6) & 0x3F));
    out += unit(0x80 | (character & 0x3F));
  }
}

struct Decoded {
  char32_t character;
  std::size_t length;
};

// The lead byte of a character of more than one byte: its bits that tell the length, the
// length, and the smallest character that needs it.
struct LongForm {
  unsigned char mask;
  unsigned char lead;
  std::size_t length;
  char32_t smallest;
};
constexpr LongForm kLongForms[] = {
    {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// The character the text starts with; none where its bytes are no valid UTF-8: a stray or
// missing continuation byte, a longer form than the character needs, a surrogate, or a number
// beyond Unicode's.
std::optional<Decoded> DecodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return Decoded{lead, 1};
  const auto form = std::find_if(std::begin(kLongForms), std::end(kLongForms),
                                 [lead](const LongForm& f) { return (lead & f.mask) == f.lead; });
  if (form == std::end(kLongForms) || text.size() < form->length) return std::nullopt;
  char32_t character = lead & static_cast<unsigned char>(~form->mask);
  for (std::size_t i = 1; i < form->length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (next & 0x3F);
  }
  if (character < form->smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character < 0xE000))
    return std::nullopt;
  return Decoded{character, form->length};
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string utf8;
  utf8.reserve(cp1252.size());
  for (const char byte : cp1252) AppendUtf8(utf8, CharacterOf(static_cast<unsigned char>(byte)));
  return utf8;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string cp1252;
  cp1252.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::optional<Decoded> decoded = DecodeUtf8(utf8);
    if (!decoded) return std::nullopt;
    const std::optional<char> byte = ByteOf(decoded->character);
    if (!byte) return std::nullopt;
    cp1252 += *byte;
    utf8.remove_prefix(decoded->length);
  }
  return cp1252;
}

std::string Utf8ToCp1252Shown(std::string_view utf8) {
  std::string cp1252;
  cp1252.reserve(utf8.size());
  while (!utf8.empty()) {
    if (const std::optional<Decoded> decoded = DecodeUtf8(utf8)) {
      cp1252 += ByteOf(decoded->character).value_or('?');
      utf8.remove_prefix(decoded->length);
    } else {
      cp1252 += utf8.front();
      utf8.remove_prefix(1);
    }
  }
  return cp1252;
}

}  // namespace text
