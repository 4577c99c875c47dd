/*
 * Resolves a resource id in two steps, id to file name and name to embedded bytes, then decodes
 * the bytes into an FLTK image. An id or name that is not found gives an empty span, which goes on
 * to the decoder like any other input.
 */
#include "backends/fltk/pictures.h"

#include <FL/Fl_PNG_Image.H>

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "backends/fltk/embedded_files.h"
#include "resources/resource_ids.h"

namespace backends {

namespace {

struct PictureFile {
  int id;
  std::string_view name;
};

constexpr PictureFile kPictureFiles[] = {
#define PICTURE(id, file) {id, file},
#include "resources/pictures.def"
#undef PICTURE
};

std::span<const std::uint8_t> EmbeddedBytes(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedFileCount; ++i) {
    if (kEmbeddedFiles[i].name == name) return {kEmbeddedFiles[i].bytes, kEmbeddedFiles[i].size};
  }
  return {};
}

std::span<const std::uint8_t> EmbeddedBytes(int resourceId) {
  for (const PictureFile& file : kPictureFiles) {
    if (file.id == resourceId) return EmbeddedBytes(file.name);
  }
  return {};
}

}  // namespace

// The image is built on the address of the pixels held in pixels_, so pixels_ must stay declared
// before image_; the 4 is the bytes per pixel.
Picture::Picture(RgbaPicture pixels)
    : pixels_(std::move(pixels)),
      image_(std::make_unique<Fl_RGB_Image>(pixels_.pixels.data(), pixels_.width, pixels_.height,
                                            4)) {}

std::unique_ptr<Picture> LoadPicture(int resourceId, int glyphs) {
  if (resourceId == IDB_NONE) return nullptr;
  std::optional<RgbaPicture> decoded = DecodeTransparentBmp(EmbeddedBytes(resourceId));
  if (!decoded) return nullptr;
  // The division drops any remainder: 65 pixels with 4 glyphs give a part 16 wide.
  if (glyphs > 1) *decoded = LeftPart(*decoded, decoded->width / glyphs);
  return std::make_unique<Picture>(std::move(*decoded));
}

std::unique_ptr<Fl_RGB_Image> LoadProgramIcon() {
  const std::span<const std::uint8_t> png = EmbeddedBytes("icons/tagsmith-32.png");
  auto icon = std::make_unique<Fl_PNG_Image>(nullptr, png.data(), static_cast<int>(png.size()));
  if (icon->w() <= 0 || icon->h() <= 0) return nullptr;
  return icon;
}

}  // namespace backends
