/*
 * Decodes a BMP held in memory into rows of RGBA, top to bottom, and cuts columns off the left of
 * the result. The header fields are read and checked against the file's size before any pixel is
 * touched, so the copying loop needs no checks of its own. The transparent colour is taken from
 * the stored data first, and each pixel's alpha is then set by comparing with it.
 */
#include "backends/fltk/bmp_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace backends {

namespace {

// Built byte by byte, so neither the host's byte order nor alignment matters. The caller makes
// sure that four bytes from `at` exist.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 4096;  // far beyond any button picture; keeps the sizes sane

}  // namespace

std::optional<RgbaPicture> DecodeTransparentBmp(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
    return std::nullopt;
  }
  const std::uint32_t dataOffset = Le32(file, 10);
  const std::uint32_t headerSize = Le32(file, 14);
  const auto width = static_cast<std::int32_t>(Le32(file, 18));
  const auto rawHeight = static_cast<std::int32_t>(Le32(file, 22));
  const std::uint16_t bitsPerPixel = Le16(file, 28);
  const std::uint32_t compression = Le32(file, 30);
  if (headerSize < kInfoHeaderSize || bitsPerPixel != 24 || compression != 0) return std::nullopt;
  // A negative height marks rows stored top to bottom.
  const bool bottomUp = rawHeight > 0;
  // The absolute value of INT32_MIN does not fit an int; as 0 it is refused on the next line.
  const int height = rawHeight == INT32_MIN ? 0 : std::abs(rawHeight);
  if (width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;

  // Stored rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3)
  // & ~3 makes 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // The offset is compared with the size before the subtraction, which would otherwise wrap round.
  // The last row must be there with its padding.
  if (dataOffset < kFileHeaderSize + headerSize || dataOffset > file.size() ||
      (file.size() - dataOffset) / stride < static_cast<std::size_t>(height)) {
    return std::nullopt;
  }

  RgbaPicture picture{width, height, {}};
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // In a bottom-up file of height 3, row 0 of the picture is stored row 2.
  const auto storedRow = [&](int row) {  // the file's offset of the picture's row `row`
    const int stored = bottomUp ? height - 1 - row : row;
    return dataOffset + static_cast<std::size_t>(stored) * stride;
  };
  const std::size_t corner = storedRow(height - 1);
  // Reordered to red, green, blue, to be compared with the output's bytes.
  const std::uint8_t clear[3] = {file[corner + 2], file[corner + 1], file[corner]};

  std::uint8_t* out = picture.pixels.data();
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* in = file.data() + storedRow(row);
    for (int column = 0; column < width; ++column, in += 3, out += 4) {
      out[0] = in[2];  // the file holds blue, green, red
      out[1] = in[1];
      out[2] = in[0];
      out[3] = std::equal(out, out + 3, clear) ? 0 : 255;
    }
  }
  return picture;
}

RgbaPicture LeftPart(const RgbaPicture& picture, int width) {
  // A width out of range gives an empty part or the whole picture.
  width = std::clamp(width, 0, picture.width);
  RgbaPicture part{width, picture.height, {}};
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < picture.height; ++row) {
    const auto from = picture.pixels.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) *
                                                  static_cast<std::size_t>(picture.width) * 4);
    part.pixels.insert(part.pixels.end(), from, from + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return part;
}

}  // namespace backends
