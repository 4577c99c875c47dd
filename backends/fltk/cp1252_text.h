// The program works in code page 1252; toolkits like FLTK speak UTF-8. These convert at that
// edge. Every byte of code page 1252 has a character, so a name survives the round trip: the
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same number, as Windows itself maps them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backends {

std::string Cp1252ToUtf8(std::string_view cp1252);

// None when the text holds a character code page 1252 cannot store (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// What the name field takes in, typed or pasted, in code page 1252; none when any of it is a
// character the name cannot hold: one code page 1252 lacks, or a NUL, where the game would
// stop reading its configuration (and a C string reader the name).
std::optional<std::string> FieldInputToCp1252(std::string_view utf8);

// The number of characters in the first `bytes` bytes of a UTF-8 text, and back.
int Utf8CharsBefore(std::string_view utf8, std::size_t bytes);
std::size_t Utf8OffsetOfChar(std::string_view utf8, int chars);

}  // namespace backends
