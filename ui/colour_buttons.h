// The eight colour buttons of the window's top row, left to right: the code each appends and
// the picture of its colour's word.
#pragma once

#include <array>
#include <string_view>

#include "resources/resource_ids.h"

namespace ui {

struct Size {
  int width;
  int height;
};

struct ColourButton {
  std::string_view name;     // the control's
  std::string_view onClick;  // its click handler's: it appends the code with `digit`
  char digit;                // the colour's, in name::kColours
  Size size;
  int pictureId;  // the word, drawn in its colour on a black ground that is drawn transparent
  Size picture;   // taller than the button, and centred on it
};

inline constexpr std::array<ColourButton, 8> kColourButtons = {{
    {"SpeedButton1", "SpeedButton1Click", '0', {81, 25}, IDB_WORD_SCHWARZ, {75, 28}},
    {"SpeedButton2", "SpeedButton2Click", '1', {41, 25}, IDB_WORD_ROT, {32, 28}},
    {"SpeedButton3", "SpeedButton3Click", '2', {49, 25}, IDB_WORD_GRUEN, {44, 27}},
    {"SpeedButton4", "SpeedButton4Click", '3', {49, 25}, IDB_WORD_GELB, {37, 26}},
    {"SpeedButton5", "SpeedButton5Click", '4', {49, 25}, IDB_WORD_BLAU, {38, 27}},
    {"SpeedButton6", "SpeedButton6Click", '5', {73, 25}, IDB_WORD_HELLBLAU, {64, 27}},
    {"SpeedButton7", "SpeedButton7Click", '6', {49, 25}, IDB_WORD_PINK, {37, 27}},
    {"SpeedButton8", "SpeedButton8Click", '7', {49, 25}, IDB_WORD_WEISS, {40, 27}},
}};

}  // namespace ui
