// How the game draws a name: which bytes are colour codes, which colour each stretch of text
// takes, and where the server cuts the name off. The field's swatches and the preview below
// the window are drawn from these pieces; the backends decide nothing about them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "name/colours.h"

namespace name {

// The server keeps this many bytes of a player's name, colour codes counted.
inline constexpr std::size_t kServerNameBytes = 35;

// The ground the preview draws the name on: dark enough for white and yellow, light enough
// for the near-black of code 0.
inline constexpr Rgb kPreviewGround = {72, 72, 84};

struct NamePiece {
  std::size_t begin;   // byte offset in the name
  std::size_t length;  // in bytes; a code is always two: the escape and its digit
  bool code;           // a colour code, which the game does not draw
  Rgb colour;          // a code's own colour; for text, the colour the game draws it in
  bool kept;           // every byte of it lies within the bytes the server keeps
};

// The name cut into codes and runs of text, in order, covering every byte. A code is the
// escape followed by '0' to '7'; any other escape is text. Text before the first code is
// white; a run never crosses the server's cut.
std::vector<NamePiece> ColourRuns(std::string_view text, char escape);

// The colour a piece is drawn in by the preview: beyond the server's cut, dimmed towards the
// ground.
Rgb PreviewColour(const NamePiece& piece);

// What the preview draws of a name in `room` pixels: the text runs (codes left out) in their
// preview colours, and, when the whole does not fit, as much as fits before an ellipsis.
// `width(begin, length)` measures bytes of the name in the preview's font.
struct PreviewLine {
  struct Run {
    std::size_t begin;
    std::size_t length;
    Rgb colour;
    int left;  // pixels from the start of the line
  };
  std::vector<Run> runs;
  bool ellipsis = false;
  int ellipsisLeft = 0;
  Rgb ellipsisColour = {255, 255, 255};
};

template <class Measure>
PreviewLine LayOutPreview(std::string_view text, char escape, int room, int ellipsisWidth,
                          Measure width);

}  // namespace name

// -- implementation of the template --------------------------------------------------------
namespace name {

template <class Measure>
PreviewLine LayOutPreview(std::string_view text, char escape, int room, int ellipsisWidth,
                          Measure width) {
  PreviewLine line;
  const std::vector<NamePiece> pieces = ColourRuns(text, escape);
  int total = 0;
  for (const NamePiece& piece : pieces) {
    if (!piece.code) total += width(piece.begin, piece.length);
  }
  const bool cut = total > room;
  const int limit = cut ? room - ellipsisWidth : room;
  int left = 0;
  for (const NamePiece& piece : pieces) {
    if (piece.code) continue;
    std::size_t length = piece.length;
    int pieceWidth = width(piece.begin, length);
    bool last = false;
    if (cut && left + pieceWidth > limit) {
      while (length > 0 && left + (pieceWidth = width(piece.begin, length)) > limit) --length;
      if (length == 0) pieceWidth = 0;
      last = true;
    }
    if (length > 0) line.runs.push_back({piece.begin, length, PreviewColour(piece), left});
    left += pieceWidth;
    if (last) {
      line.ellipsisColour = PreviewColour(piece);
      break;
    }
  }
  line.ellipsis = cut;
  line.ellipsisLeft = left;
  return line;
}

}  // namespace name
