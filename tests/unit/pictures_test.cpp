// The drawn picture files in resources/ have the form the program relies on: the sizes it
// lays the buttons out with, the transparent colour in the bottom-left pixel, the word
// really drawn in its letter colour, and the icon's images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "name/colours.h"
#include "resources/resource_ids.h"
#include "ui/colour_buttons.h"

namespace {

struct Picture {
  int id;
  const char* file;  // below resources/
};

#define PICTURE(id, file) {id, file},
constexpr Picture kPictures[] = {
#include "resources/pictures.def"
};
#undef PICTURE

using Bytes = std::vector<std::uint8_t>;

Bytes readResource(const std::string& file) {
  std::ifstream in(std::filesystem::path(TAGSMITH_SOURCE_DIR) / "resources" / file,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const Bytes& b, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | b.at(at + i);
  return value;
}

// Colours compare and print as "(r,g,b)".
std::string rgb(name::Rgb c) {
  return '(' + std::to_string(c.red) + ',' + std::to_string(c.green) + ',' +
         std::to_string(c.blue) + ')';
}

void PrintTo(const Picture& picture, std::ostream* os) { *os << picture.file; }

// An uncompressed bottom-up BMP with a BITMAPINFOHEADER (or larger), 24 bits or paletted.
struct Bitmap {
  Bytes bytes;
  int width = 0;
  int height = 0;
  int bits = 0;

  static std::optional<Bitmap> parse(Bytes bytes) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    Bitmap bmp{std::move(bytes)};
    bmp.width = static_cast<std::int32_t>(le(bmp.bytes, 18, 4));
    bmp.height = static_cast<std::int32_t>(le(bmp.bytes, 22, 4));
    bmp.bits = static_cast<int>(le(bmp.bytes, 28, 2));
    const auto compression = le(bmp.bytes, 30, 4);
    const auto rowBytes = std::size_t((bmp.width * bmp.bits + 31) / 32 * 4);
    if (le(bmp.bytes, 14, 4) < 40 || compression != 0 || bmp.width <= 0 || bmp.height <= 0 ||
        le(bmp.bytes, 10, 4) + rowBytes * bmp.height > bmp.bytes.size())
      return std::nullopt;
    return bmp;
  }

  // x from the left, y from the bottom.
  name::Rgb pixel(int x, int y) const {
    const std::size_t row = le(bytes, 10, 4) + std::size_t((width * bits + 31) / 32 * 4) * y;
    std::size_t at;
    if (bits == 24) {
      at = row + 3 * x;
    } else {
      const int index =
          bits == 8 ? bytes.at(row + x) : (bytes.at(row + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F;
      at = 14 + le(bytes, 14, 4) + 4 * index;
    }
    return {bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)};
  }
};

struct Expected {
  int width;
  int height;
  name::Rgb transparent;
  std::optional<name::Rgb> letters;  // set for the colour words
};

constexpr name::Rgb kBlack{0, 0, 0};
constexpr name::Rgb kOlive{128, 128, 0};
constexpr name::Rgb kPurple{128, 0, 128};

std::optional<Expected> expectedFor(int id) {
  for (const ui::ColourButton& button : ui::kColourButtons)
    if (button.pictureId == id)
      return Expected{button.picture.width, button.picture.height, kBlack,
                      name::kColours[button.digit - '0'].letters};
  switch (id) {
    case IDB_DOOR:
    case IDB_BULB:
      return Expected{32, 16, kOlive, std::nullopt};
    case IDB_GLOBE:
    case IDB_MAILBOX:
    case IDB_TICK:
      return Expected{32, 16, kPurple, std::nullopt};
  }
  return std::nullopt;
}

class PictureFile : public testing::TestWithParam<Picture> {};

TEST_P(PictureFile, HasTheSizeAndColoursTheProgramUses) {
  const Picture& picture = GetParam();
  const auto expected = expectedFor(picture.id);
  ASSERT_TRUE(expected) << "no expectation for picture id " << picture.id;
  const auto bmp = Bitmap::parse(readResource(picture.file));
  ASSERT_TRUE(bmp) << picture.file << " is missing or not an uncompressed bottom-up BMP";

  EXPECT_EQ(bmp->width, expected->width);
  EXPECT_EQ(bmp->height, expected->height);
  ASSERT_TRUE(bmp->bits == 24 || bmp->bits == 8 || bmp->bits == 4) << bmp->bits;
  EXPECT_EQ(rgb(bmp->pixel(0, 0)), rgb(expected->transparent)) << "bottom-left pixel";

  if (expected->letters) {
    EXPECT_EQ(bmp->bits, 24);
    // The letters' own colour fills their inside, so after the black ground it is the
    // commonest colour; their soft edges are blends of it with black.
    std::map<std::string, int> counts;
    bool borderClear = true;
    for (int y = 0; y < bmp->height; ++y)
      for (int x = 0; x < bmp->width; ++x) {
        const auto c = bmp->pixel(x, y);
        if (c != kBlack) ++counts[rgb(c)];
        if (x == 0 || y == 0 || x == bmp->width - 1 || y == bmp->height - 1)
          borderClear = borderClear && c == kBlack;
      }
    const auto commonest =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(commonest, counts.end()) << "the picture is all black";
    EXPECT_EQ(commonest->first, rgb(*expected->letters)) << "colour of the letters";
    EXPECT_TRUE(borderClear) << "the word touches the edge, it may be cut off";
  } else {
    // Both the normal (left) and the disabled (right) image draw something.
    for (int left : {0, 16}) {
      bool drawn = false;
      for (int y = 0; y < 16; ++y)
        for (int x = left; x < left + 16; ++x)
          drawn = drawn || bmp->pixel(x, y) != expected->transparent;
      EXPECT_TRUE(drawn) << "the image at x = " << left << " is empty";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& param) {
                           return std::filesystem::path(param.param.file).stem().string();
                         });

TEST(PictureFiles, EveryColourButtonHasItsPicture) {
  for (const ui::ColourButton& button : ui::kColourButtons)
    EXPECT_TRUE(std::any_of(std::begin(kPictures), std::end(kPictures), [&](const Picture& p) {
      return p.id == button.pictureId;
    })) << button.digit;
}

// The 32 x 32 image in 16 colours comes first: Windows before XP shows the first image of
// the size it wants that it can draw. The others are the same picture for today's desktops.
TEST(IconFile, HoldsThe16ColourImageFirstThenEachSizeIn256AndTrueColour) {
  struct Image {
    unsigned size, colours, bits;
  };
  constexpr Image kImages[] = {{32, 16, 4}, {16, 0, 8},  {48, 0, 8},
                               {16, 0, 32}, {32, 0, 32}, {48, 0, 32}};
  const Bytes ico = readResource("tagsmith.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(le(ico, 0, 2), 0u);  // reserved
  EXPECT_EQ(le(ico, 2, 2), 1u);  // type: icon
  ASSERT_EQ(le(ico, 4, 2), std::size(kImages));

  std::size_t next = 6 + 16 * std::size(kImages);  // the images follow the directory, in order
  for (std::size_t i = 0; i < std::size(kImages); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    const Image& want = kImages[i];
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico[entry], want.size);
    EXPECT_EQ(ico[entry + 1], want.size);
    EXPECT_EQ(ico[entry + 2], want.colours);
    EXPECT_EQ(le(ico, entry + 6, 2), want.bits);
    const std::size_t image = le(ico, entry + 12, 4);
    const std::size_t bytes = le(ico, entry + 8, 4);
    ASSERT_EQ(image, next);
    ASSERT_LE(image + bytes, ico.size());
    next = image + bytes;

    // A BITMAPINFOHEADER over the palette, the colour bits and the AND mask (twice the
    // height), each row padded to four bytes: exactly what the directory says it holds.
    EXPECT_EQ(le(ico, image, 4), 40u);
    EXPECT_EQ(le(ico, image + 4, 4), want.size);
    EXPECT_EQ(le(ico, image + 8, 4), 2 * want.size);
    EXPECT_EQ(le(ico, image + 14, 2), want.bits);
    const std::size_t palette = want.bits == 32 ? 0 : 4u << want.bits;
    const std::size_t colourRow = (want.size * want.bits + 31) / 32 * 4;
    const std::size_t maskRow = (want.size + 31) / 32 * 4;
    EXPECT_EQ(bytes, 40 + palette + (colourRow + maskRow) * want.size);
  }
  EXPECT_EQ(next, ico.size());
}

}  // namespace
