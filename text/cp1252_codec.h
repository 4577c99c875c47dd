// Code page 1252, the program's text, and UTF-8, the text of paths on POSIX systems and of
// toolkits like FLTK. Every byte of code page 1252 has a character, so that any text survives
// the round trip: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the C1 control characters of the same number, as Windows itself maps them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

std::string Cp1252ToUtf8(std::string_view cp1252);

// None when the text is not valid UTF-8 or holds a character code page 1252 lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// For a text that must be shown whatever it holds: a character code page 1252 lacks becomes
// '?', and a byte that starts no valid UTF-8 character is taken as the code page's byte.
std::string Utf8ToCp1252Shown(std::string_view utf8);

}  // namespace text
