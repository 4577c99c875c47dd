// How the game draws a name: which bytes are colour codes, which colour each stretch of text
// takes, and what the preview below the window shows of a name. The field's swatches and the
// preview are drawn from these pieces; the backends decide nothing about them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "name/colours.h"
#include "name/name_style.h"
#include "name/server_name.h"

namespace name {

// The ground the preview draws the name on: dark enough for white and yellow, light enough
// for the near-black of code 0.
inline constexpr Rgb kPreviewGround = {72, 72, 84};

struct NamePiece {
  std::size_t begin;   // byte offset in the name
  std::size_t length;  // in bytes; a code is always two: the escape and the byte after it
  bool code;           // a colour code, which the game does not draw
  Rgb colour;          // a code's own colour; for text, the colour the game draws it in
  bool kept;           // every byte of it lies within the bytes the server keeps
};

// Reads a name piece by piece, codes and runs of text in order, covering every byte, by the
// game's code rule for the style (CodeColourAt). The first `keptBytes` are what the server
// keeps: a code among them is read from those bytes alone, as they are all the game has, and
// no run crosses their end. Text before the first code is white. A reader can stop where it
// has seen enough, and a copy reads on from the same place.
class PieceReader {
 public:
  PieceReader(std::string_view text, const NameStyle& style, std::size_t keptBytes);
  std::optional<NamePiece> Next();

 private:
  std::optional<std::size_t> CodeAt(std::size_t at) const;  // the code's colour

  std::string_view text_;
  const NameStyle* style_;
  std::size_t keptBytes_;
  std::size_t at_ = 0;
  Rgb current_;
};

// All the pieces of a name at once.
std::vector<NamePiece> ColourRuns(std::string_view text, const NameStyle& style,
                                  std::size_t keptBytes);

// The colour of the swatch the name field draws over the escape of a code starting at `at`,
// or nothing when no code starts there.
std::optional<Rgb> SwatchColourAt(std::string_view text, std::size_t at, const NameStyle& style);

// Where the swatch sits in the cell of its escape's glyph (from `cellLeft` to `cellRight`, on
// a line of text `lineHeight` high from `lineTop`): a square as high as the text allows and
// at least 4 pixels, centred.
struct Square {
  int left;
  int top;
  int side;
};
Square SwatchSquare(int cellLeft, int cellRight, int lineTop, int lineHeight);

// The colour a piece is drawn in by the preview: beyond the server's cut, dimmed towards the
// ground.
Rgb PreviewColour(const NamePiece& piece);

// What the preview draws of a name in `room` pixels: the name as the server keeps it, in the
// game's colours, then, dimmed, what the server cut off by length; codes are not drawn. When
// the whole does not fit, as much as fits before an ellipsis. `width(bytes)` measures bytes
// of `text` in the preview's font; only about as much of the text is measured as the room can
// show, so a name of any length is laid out at the cost of one line.
struct PreviewLine {
  std::string text;  // the kept name followed by what was cut off; the runs are parts of it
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
PreviewLine LayOutPreview(std::string_view name, const NameStyle& style, int room,
                          int ellipsisWidth, Measure width);

// The same after a label that says which name it is (the name the game has now), drawn dimmed
// as the cut-off part is, so that it does not read as part of the name, and a blank; with a
// hint at the right end of the line, dimmed too, that says what can be done with it. The name
// has the room the label and the hint leave, a blank's width apart from the hint. An empty
// label and hint: the name alone, as LayOutPreview lays it out.
template <class Measure>
PreviewLine LayOutLabelledPreview(std::string_view label, std::string_view name,
                                  std::string_view hint, const NameStyle& style, int room,
                                  int ellipsisWidth, Measure width);

// Of the part the server cuts off, the bytes the preview of `room` pixels cleans and may show.
std::size_t PreviewCutOffBytes(int room);

// Whether the preview in `room` pixels of any name that starts with `head` is that of `head`
// alone: its cleaning stopped before the head's end. A caller with a long name converts and
// passes a head of it, and a longer one only where this is false.
bool PreviewDecidedBy(std::string_view head, const NameStyle& style, int room);

}  // namespace name

// -- implementation of the template --------------------------------------------------------
namespace name {

namespace detail {

// How many leading bytes of `bytes` fit into `room` pixels, and their width. Prefixes are
// measured at doubling lengths until one is too wide, and the longest that fits is then
// searched between the last two: about four times what fits is measured, however long the
// text.
template <class Measure>
std::pair<std::size_t, int> Fitting(std::string_view bytes, int room, Measure& width) {
  if (room < 0) return {0, 0};
  std::size_t fits = 0;
  int fitsWidth = 0;
  std::size_t tooLong = 0;
  for (std::size_t probe = 16;; probe *= 2) {
    const std::size_t length = probe < bytes.size() ? probe : bytes.size();
    const int measured = width(bytes.substr(0, length));
    if (measured > room) {
      tooLong = length;
      break;
    }
    fits = length;
    fitsWidth = measured;
    if (length == bytes.size()) return {fits, fitsWidth};
  }
  while (tooLong - fits > 1) {
    const std::size_t middle = fits + (tooLong - fits) / 2;
    const int measured = width(bytes.substr(0, middle));
    if (measured > room) {
      tooLong = middle;
    } else {
      fits = middle;
      fitsWidth = measured;
    }
  }
  return {fits, fitsWidth};
}

// The runs of the text pieces from `reader` on, from `left`, when all of them fit within
// `room`; nothing when they do not.
template <class Measure>
std::optional<std::vector<PreviewLine::Run>> AllThatFollowsFits(PieceReader reader,
                                                                std::string_view text, int left,
                                                                int room, Measure& width) {
  std::vector<PreviewLine::Run> runs;
  while (const std::optional<NamePiece> piece = reader.Next()) {
    if (piece->code) continue;
    const auto [bytes, pieceWidth] =
        Fitting(text.substr(piece->begin, piece->length), room - left, width);
    if (bytes < piece->length) return std::nullopt;
    runs.push_back({piece->begin, piece->length, PreviewColour(*piece), left});
    left += pieceWidth;
  }
  return runs;
}

}  // namespace detail

template <class Measure>
PreviewLine LayOutPreview(std::string_view name, const NameStyle& style, int room,
                          int ellipsisWidth, Measure width) {
  PreviewLine line;
  KeptAndCut parts = ServerNameWithCutOff(name, style, PreviewCutOffBytes(room));
  line.text = std::move(parts.kept);
  const std::size_t keptBytes = line.text.size();
  line.text += parts.cutOff;
  const std::string_view text = line.text;

  // Every piece that fits before an ellipsis is drawn; at the first that does not, the rest
  // either fits in the whole room, ellipsis and all, or is cut there.
  const int limit = room - ellipsisWidth;
  int left = 0;
  PieceReader reader(text, style, keptBytes);
  for (PieceReader before = reader; const std::optional<NamePiece> piece = reader.Next();
       before = reader) {
    if (piece->code) continue;
    const auto [bytes, pieceWidth] =
        detail::Fitting(text.substr(piece->begin, piece->length), limit - left, width);
    if (bytes == piece->length) {
      line.runs.push_back({piece->begin, bytes, PreviewColour(*piece), left});
      left += pieceWidth;
      continue;
    }
    if (auto rest = parts.moreCutOff
                        ? std::nullopt
                        : detail::AllThatFollowsFits(before, text, left, room, width)) {
      line.runs.insert(line.runs.end(), rest->begin(), rest->end());
      return line;
    }
    if (bytes > 0) line.runs.push_back({piece->begin, bytes, PreviewColour(*piece), left});
    line.ellipsis = true;
    line.ellipsisLeft = left + pieceWidth;
    line.ellipsisColour = PreviewColour(*piece);
    return line;
  }
  if (parts.moreCutOff) {
    line.ellipsis = true;
    line.ellipsisLeft = left;
    if (!line.runs.empty()) line.ellipsisColour = line.runs.back().colour;
  }
  return line;
}

template <class Measure>
PreviewLine LayOutLabelledPreview(std::string_view label, std::string_view name,
                                  std::string_view hint, const NameStyle& style, int room,
                                  int ellipsisWidth, Measure width) {
  const std::string lead = label.empty() ? std::string() : std::string(label) + ' ';
  const int leadWidth = label.empty() ? 0 : width(std::string_view(lead));
  const int hintWidth = hint.empty() ? 0 : width(hint);
  const int tail = hint.empty() ? 0 : hintWidth + width(std::string_view(" "));
  PreviewLine line = LayOutPreview(name, style, room - leadWidth - tail, ellipsisWidth, width);
  const Rgb dimmed = PreviewColour({0, 0, false, {255, 255, 255}, false});
  if (!hint.empty()) {
    line.runs.push_back({line.text.size(), hint.size(), dimmed, room - leadWidth - hintWidth});
    line.text += hint;
  }
  if (label.empty()) return line;
  line.text.insert(0, lead);
  for (PreviewLine::Run& run : line.runs) {
    run.begin += lead.size();
    run.left += leadWidth;
  }
  line.ellipsisLeft += leadWidth;
  line.runs.insert(line.runs.begin(), PreviewLine::Run{0, label.size(), dimmed, 0});
  return line;
}

}  // namespace name
