// The game's eight colour codes and the buttons that append them: one row per colour.
// (Texts are UTF-8 here and stored in code page 1252 by the compiler, see messages.h.)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "resources/resource_ids.h"

namespace name {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  bool operator==(const Rgb&) const = default;
};

struct Size {
  int width;
  int height;
};

struct Colour {
  std::string_view word;  // the word its button shows, in code page 1252
  Rgb letters;            // the colour of the word's letters on the black ground
  char digit;             // the code is the style's escape followed by this digit
  Size button;
  Size picture;
  int pictureId;
};

// In button order, left to right; a button's digit is its position.
inline constexpr std::array<Colour, 8> kColours = {{
    {"Schwarz", {29, 29, 29}, '0', {81, 25}, {75, 28}, IDB_WORD_SCHWARZ},
    {"Rot", {230, 2, 7}, '1', {41, 25}, {32, 28}, IDB_WORD_ROT},
    {"Grün", {8, 232, 24}, '2', {49, 25}, {44, 27}, IDB_WORD_GRUEN},
    {"Gelb", {255, 255, 107}, '3', {49, 25}, {37, 26}, IDB_WORD_GELB},
    {"Blau", {19, 3, 229}, '4', {49, 25}, {38, 27}, IDB_WORD_BLAU},
    {"Hellblau", {3, 223, 229}, '5', {73, 25}, {64, 27}, IDB_WORD_HELLBLAU},
    {"Pink", {255, 57, 226}, '6', {49, 25}, {37, 27}, IDB_WORD_PINK},
    {"Weiß", {255, 255, 255}, '7', {49, 25}, {40, 27}, IDB_WORD_WEISS},
}};

// The code for white at the end of a name keeps the game from colouring what follows it.
inline constexpr char kWhiteDigit = '7';

}  // namespace name
