/*
 * Finds the embedded BMP for a resource id, decodes it and wraps its pixels in an FLTK image.
 * Loading gives null for IDB_NONE or when decoding fails.
 */
#include "platform/fltk/pictures.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/fltk/embedded_files.h"
#include "resources/resource_ids.h"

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

// Goes from id to file name, then from name to bytes; a miss in either table gives an empty span.
std::span<const std::uint8_t> EmbeddedBytes(int resourceId) {
  for (const PictureFile& file : kPictureFiles) {
    if (file.id != resourceId) continue;
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i) {
      if (kEmbeddedFiles[i].name == file.name) {
        return {kEmbeddedFiles[i].bytes, kEmbeddedFiles[i].size};
      }
    }
  }
  return {};
}

}  // namespace

// Fl_RGB_Image points at these pixels without copying them, so pixels_ must be initialised before
// image_ and outlive it.
Picture::Picture(platform::RgbaPicture pixels)
    : pixels_(std::move(pixels)),
      image_(std::make_unique<Fl_RGB_Image>(pixels_.pixels.data(), pixels_.width, pixels_.height,
                                            4)) {}

std::unique_ptr<Picture> LoadPicture(int resourceId, int glyphs) {
  if (resourceId == IDB_NONE) return nullptr;
  std::optional<platform::RgbaPicture> decoded =
      platform::DecodeTransparentBmp(EmbeddedBytes(resourceId));
  if (!decoded) return nullptr;
  // With two glyphs, a 32 pixel wide picture keeps its left 16.
  if (glyphs > 1) *decoded = platform::LeftPart(*decoded, decoded->width / glyphs);
  return std::make_unique<Picture>(std::move(*decoded));
}
