// The game's eight colour codes: the colour each digit stands for, in button order.
// (Texts are UTF-8 here and stored in code page 1252 by the compiler, see messages.h.)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace name {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  bool operator==(const Rgb&) const = default;
};

struct Colour {
  std::string_view word;  // the colour's German word, in code page 1252
  Rgb letters;            // the colour of the word's letters on the black ground
  char digit;             // the code is the style's escape followed by this digit
};

// By digit: a colour's position is its digit.
inline constexpr std::array<Colour, 8> kColours = {{
    {"Schwarz", {29, 29, 29}, '0'},
    {"Rot", {230, 2, 7}, '1'},
    {"Grün", {8, 232, 24}, '2'},
    {"Gelb", {255, 255, 107}, '3'},
    {"Blau", {19, 3, 229}, '4'},
    {"Hellblau", {3, 223, 229}, '5'},
    {"Pink", {255, 57, 226}, '6'},
    {"Weiß", {255, 255, 255}, '7'},
}};

// The code for white at the end of a name keeps the game from colouring what follows it.
inline constexpr char kWhiteDigit = '7';

}  // namespace name
