#include "name/colour_runs.h"

namespace name {

namespace {

const Colour& ColourOfDigit(char digit) { return kColours[static_cast<std::size_t>(digit - '0')]; }

bool IsCodeAt(std::string_view text, std::size_t at, char escape) {
  return at + 1 < text.size() && text[at] == escape && text[at + 1] >= '0' && text[at + 1] <= '7';
}

std::uint8_t Towards(std::uint8_t from, std::uint8_t to) {
  return static_cast<std::uint8_t>((from + to) / 2);
}

}  // namespace

std::vector<NamePiece> ColourRuns(std::string_view text, char escape) {
  std::vector<NamePiece> pieces;
  Rgb current = ColourOfDigit(kWhiteDigit).letters;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsCodeAt(text, at, escape)) {
      current = ColourOfDigit(text[at + 1]).letters;
      pieces.push_back({at, 2, true, current, at + 2 <= kServerNameBytes});
      at += 2;
      continue;
    }
    std::size_t end = at + 1;
    while (end < text.size() && end != kServerNameBytes && !IsCodeAt(text, end, escape)) ++end;
    pieces.push_back({at, end - at, false, current, end <= kServerNameBytes});
    at = end;
  }
  return pieces;
}

Rgb PreviewColour(const NamePiece& piece) {
  if (piece.kept) return piece.colour;
  return {Towards(piece.colour.red, kPreviewGround.red),
          Towards(piece.colour.green, kPreviewGround.green),
          Towards(piece.colour.blue, kPreviewGround.blue)};
}

}  // namespace name
