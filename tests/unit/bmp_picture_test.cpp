// Decoding the program's 24-bit BMP pictures for toolkits that cannot read them from memory.
#include "backends/fltk/bmp_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/unit/case_name.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using backends::DecodeTransparentBmp;

// Writes the low `size` bytes of `value`, lowest first, the order BMP headers use: 54 in four
// bytes becomes 36 00 00 00. It overwrites without growing `bytes`, so the whole range must
// already exist.
void PutLe(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = (value >> (8 * i)) & 0xFF;
}

// A 24-bit BMP of `rows` given top row first as R,G,B triples; stored bottom-up unless
// `topDown`.
Bytes Bmp(const std::vector<std::vector<std::uint32_t>>& rows, bool topDown = false) {
  // The first row sets the width, so there must be at least one row, and no row may be shorter
  // than the first.
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  // BMP rows are padded to a multiple of four bytes: width 2 needs 6 bytes and takes 8, width 3
  // needs 9 and takes 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // The pixels start after a 14-byte file header and a 40-byte info header. Filling with zeros
  // also sets the fields not written below, among them the compression field at 30, where 0 means
  // uncompressed, and the row padding.
  Bytes bytes(54 + stride * static_cast<std::size_t>(height), 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLe(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  PutLe(bytes, 10, 54, 4);
  PutLe(bytes, 14, 40, 4);
  PutLe(bytes, 18, static_cast<std::uint32_t>(width), 4);
  // A negative height marks rows stored top first; the cast keeps its two's complement bits, so -2
  // is written as FE FF FF FF.
  PutLe(bytes, 22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
  PutLe(bytes, 26, 1, 2);
  PutLe(bytes, 28, 24, 2);
  for (int row = 0; row < height; ++row) {
    // Of two rows stored bottom-up, the given row 0 lands in stored row 1, which at width 3 starts
    // at byte 54 + 12 = 66.
    const int stored = topDown ? row : height - 1 - row;
    for (int column = 0; column < width; ++column) {
      const std::uint32_t rgb =
          rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      const std::size_t at =
          54 + static_cast<std::size_t>(stored) * stride + static_cast<std::size_t>(column) * 3;
      bytes[at] = rgb & 0xFF;  // blue first
      bytes[at + 1] = (rgb >> 8) & 0xFF;
      bytes[at + 2] = (rgb >> 16) & 0xFF;
    }
  }
  return bytes;
}

// R, G, B, alpha of one pixel.
std::vector<std::uint8_t> Pixel(const backends::RgbaPicture& picture, int x, int y) {
  // Decoded rows have no padding, four bytes to a pixel: at width 3, pixel (1, 1) starts at (3 +
  // 1) * 4 = 16. The position must lie inside the picture.
  const auto at = static_cast<std::size_t>((y * picture.width + x) * 4);
  return {picture.pixels.begin() + static_cast<std::ptrdiff_t>(at),
          picture.pixels.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

// The parameter is Bmp's `topDown`; both storage orders must decode to the same pixels.
class BmpOrder : public ::testing::TestWithParam<bool> {};

// Width 3 gives rows of 9 bytes padded to 12; the bottom-left colour (black) is see-through
// wherever it stands, every other colour is opaque.
TEST_P(BmpOrder, DecodesRowsTopFirstWithTheCornerColourClear) {
  const std::optional<backends::RgbaPicture> picture = DecodeTransparentBmp(
      Bmp({{0xFF0000, 0x000000, 0x00FF00}, {0x000000, 0x1D1D1D, 0x0000FF}}, GetParam()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  using P = std::vector<std::uint8_t>;
  EXPECT_EQ(Pixel(*picture, 0, 0), (P{255, 0, 0, 255}));
  // A see-through pixel is expected with its colour bytes zero as well as its alpha.
  EXPECT_EQ(Pixel(*picture, 1, 0), (P{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(*picture, 2, 0), (P{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(*picture, 0, 1), (P{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(*picture, 1, 1), (P{29, 29, 29, 255}));  // near-black stays visible
  EXPECT_EQ(Pixel(*picture, 2, 1), (P{0, 0, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Stored, BmpOrder, ::testing::Values(false, true),
                         [](const auto& order) { return order.param ? "TopDown" : "BottomUp"; });

struct BrokenCase {
  const char* name;
  std::size_t at;  // where the good file is spoiled, or its new size for "Truncated"
  std::uint32_t value;
  int size;  // bytes written at `at`; 0: the file is cut to `at` bytes
};

class BrokenBmp : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBmp, IsRefused) {
  // Two pixels a row make a stride of 8, so the good file has 54 + 2 * 8 = 70 bytes; the offsets
  // and sizes in the cases below count on that.
  Bytes bytes = Bmp({{0x010203, 0x040506}, {0x070809, 0x0A0B0C}});
  const BrokenCase& c = GetParam();
  if (c.size == 0) {
    bytes.resize(c.at);
  } else {
    PutLe(bytes, c.at, c.value, c.size);
  }
  EXPECT_FALSE(DecodeTransparentBmp(bytes));
}

// Each case spoils one thing. Pixels said to start at 60 would need 76 bytes of the 70.
// "LastRowCut" leaves 69 bytes, so only a padding byte is missing and the file must still be
// refused. The huge width and the most negative height would overflow 32-bit signed arithmetic
// when multiplied or negated.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBmp,
    ::testing::Values(BrokenCase{"NotBm", 0, 'X', 1}, BrokenCase{"EightBits", 28, 8, 2},
                      BrokenCase{"Compressed", 30, 1, 4}, BrokenCase{"CoreHeader", 14, 12, 4},
                      BrokenCase{"ZeroWidth", 18, 0, 4}, BrokenCase{"ZeroHeight", 22, 0, 4},
                      BrokenCase{"HugeWidth", 18, 0x7FFFFFFF, 4},
                      BrokenCase{"MostNegativeHeight", 22, 0x80000000, 4},
                      BrokenCase{"PixelsPastTheEnd", 10, 60, 4},
                      BrokenCase{"OffsetInsideHeader", 10, 20, 4},
                      BrokenCase{"LastRowCut", 54 + 8 + 7, 0, 0},
                      BrokenCase{"HeaderOnly", 54, 0, 0}, BrokenCase{"Empty", 0, 0, 0}),
    CaseName{});

TEST(BmpPicture, LeftPartKeepsTheFirstImageOfASideBySidePicture) {
  const auto picture = DecodeTransparentBmp(
      Bmp({{0x000001, 0x000002, 0x000003, 0x000004}, {0x000000, 0x000005, 0x000006, 0x000007}}));
  ASSERT_TRUE(picture);
  const backends::RgbaPicture left = backends::LeftPart(*picture, 2);
  EXPECT_EQ(left.width, 2);
  EXPECT_EQ(left.height, 2);
  // Two by two pixels of four bytes each.
  EXPECT_EQ(left.pixels.size(), 16u);
  EXPECT_EQ(Pixel(left, 1, 0)[2], 2);
  // Shows that each row is cut separately: merely taking the first 16 bytes would put the 4 from
  // the end of the top row here.
  EXPECT_EQ(Pixel(left, 1, 1)[2], 5);
}

// The pictures the program carries decode, with the corner colour see-through.
struct PictureFile {
  int id;
  const char* file;
};

// Turns each entry of pictures.def into a table row, so a picture added there is tested too.
#define PICTURE(id, file) {id, file},
constexpr PictureFile kPictures[] = {
#include "resources/pictures.def"
};
#undef PICTURE

TEST(BmpPicture, EveryPictureOfTheProgramDecodes) {
  for (const PictureFile& picture : kPictures) {
    // A file that cannot be opened reads as no bytes, which the decoder must refuse, so a missing
    // picture fails the test by name.
    std::ifstream in(std::filesystem::path(TAGSMITH_SOURCE_DIR) / "resources" / picture.file,
                     std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto decoded = DecodeTransparentBmp(bytes);
    ASSERT_TRUE(decoded) << picture.file;
    // The bottom-left pixel sets the see-through colour, so its alpha must be 0.
    EXPECT_EQ(Pixel(*decoded, 0, decoded->height - 1)[3], 0) << picture.file;
    EXPECT_NE(std::count(decoded->pixels.begin() + 3, decoded->pixels.end(), 255), 0)
        << picture.file << " has nothing opaque";
  }
}

}  // namespace
