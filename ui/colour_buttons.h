// The eight colour buttons of the window's top row, left to right: the code each appends and
// the picture of its colour's word.
#pragma once

#include <array>

#include "resources/resource_ids.h"

namespace ui {

struct Size {
  int width;
  int height;
};

struct ColourButton {
  char digit;  // the colour's, in name::kColours: a click appends its code
  Size size;
  int pictureId;  // the word, drawn in its colour on a black ground that is drawn transparent
  Size picture;   // taller than the button, and centred on it
};

inline constexpr std::array<ColourButton, 8> kColourButtons = {{
    {'0', {81, 25}, IDB_WORD_SCHWARZ, {75, 28}},
    {'1', {41, 25}, IDB_WORD_ROT, {32, 28}},
    {'2', {49, 25}, IDB_WORD_GRUEN, {44, 27}},
    {'3', {49, 25}, IDB_WORD_GELB, {37, 26}},
    {'4', {49, 25}, IDB_WORD_BLAU, {38, 27}},
    {'5', {73, 25}, IDB_WORD_HELLBLAU, {64, 27}},
    {'6', {49, 25}, IDB_WORD_PINK, {37, 27}},
    {'7', {49, 25}, IDB_WORD_WEISS, {40, 27}},
}};

}  // namespace ui
