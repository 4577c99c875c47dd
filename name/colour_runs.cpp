/*
 * Splits a name into colour codes and stretches of text, and works out what the field and the
 * preview draw them with. PieceReader carries its position and the current colour from one Next to
 * the following one, so a code colours the text after it; ColourRuns drains such a reader into a
 * list.
 */
#include "name/colour_runs.h"

#include <algorithm>

#include "name/colour_code.h"

namespace name {

namespace {

const Colour& ColourOfDigit(char digit) { return kColours[static_cast<std::size_t>(digit - '0')]; }

// The midpoint, rounded down: white's 255 towards the ground's 72 gives 327 / 2 = 163.
std::uint8_t Towards(std::uint8_t from, std::uint8_t to) {
  return static_cast<std::uint8_t>((from + to) / 2);
}

}  // namespace

PieceReader::PieceReader(std::string_view text, const NameStyle& style, std::size_t keptBytes)
    : text_(text),
      style_(&style),
      keptBytes_(std::min(keptBytes, text.size())),
      current_(ColourOfDigit(kWhiteDigit).letters) {}

std::optional<std::size_t> PieceReader::CodeAt(std::size_t at) const {
  // An escape that is the last kept byte has nothing after it in the shortened view, so it counts
  // as text even when a digit follows beyond the cut.
  const std::string_view seen = at < keptBytes_ ? text_.substr(0, keptBytes_) : text_;
  return CodeColourAt(seen, at, *style_);
}

std::optional<NamePiece> PieceReader::Next() {
  if (at_ >= text_.size()) return std::nullopt;
  const std::size_t begin = at_;
  if (const std::optional<std::size_t> colour = CodeAt(begin)) {
    current_ = kColours[*colour].letters;
    at_ += 2;
    return NamePiece{begin, 2, true, current_, at_ <= keptBytes_};
  }
  // The first byte is taken without a test: it starts no code, and taking it moves the reader past
  // a lone escape.
  std::size_t end = begin + 1;
  while (end < text_.size() && end != keptBytes_ && !CodeAt(end)) ++end;
  at_ = end;
  return NamePiece{begin, end - begin, false, current_, end <= keptBytes_};
}

std::vector<NamePiece> ColourRuns(std::string_view text, const NameStyle& style,
                                  std::size_t keptBytes) {
  std::vector<NamePiece> pieces;
  PieceReader reader(text, style, keptBytes);
  while (const std::optional<NamePiece> piece = reader.Next()) pieces.push_back(*piece);
  return pieces;
}

std::optional<Rgb> SwatchColourAt(std::string_view text, std::size_t at, const NameStyle& style) {
  const std::optional<std::size_t> colour = CodeColourAt(text, at, style);
  if (!colour) return std::nullopt;
  return kColours[*colour].letters;
}

Square SwatchSquare(int cellLeft, int cellRight, int lineTop, int lineHeight) {
  const int width = cellRight - cellLeft;
  const int side = std::max(4, std::min(width - 1, lineHeight - 6));
  return {cellLeft + (width - side) / 2, lineTop + (lineHeight - side) / 2, side};
}

Rgb PreviewColour(const NamePiece& piece) {
  if (piece.kept) return piece.colour;
  return {Towards(piece.colour.red, kPreviewGround.red),
          Towards(piece.colour.green, kPreviewGround.green),
          Towards(piece.colour.blue, kPreviewGround.blue)};
}

// More than the room can show, at a pixel a byte and as many again for codes between: a line
// that shows it all while more was left ends in an ellipsis.
std::size_t PreviewCutOffBytes(int room) {
  // A negative room becomes 0 before the cast, which would turn it into a huge count; 200 pixels
  // give 464 bytes.
  return 2 * static_cast<std::size_t>(room > 0 ? room : 0) + 64;
}

bool PreviewDecidedBy(std::string_view head, const NameStyle& style, int room) {
  return ServerNameWithCutOff(head, style, PreviewCutOffBytes(room)).stoppedEarly;
}

}  // namespace name
