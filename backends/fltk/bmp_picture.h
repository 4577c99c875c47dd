// The program's pictures are uncompressed 24-bit BMP files. Toolkits that cannot read them
// from memory get them decoded here, with the Windows rule for transparency applied: every
// pixel of the bottom-left pixel's colour is see-through.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace backends {

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel: R, G, B, alpha
};

// None unless the bytes are a whole 24-bit BI_RGB bitmap (BITMAPINFOHEADER or larger).
std::optional<RgbaPicture> DecodeTransparentBmp(std::span<const std::uint8_t> file);

// The left `width` columns: a picture holding several images side by side.
RgbaPicture LeftPart(const RgbaPicture& picture, int width);

}  // namespace backends
