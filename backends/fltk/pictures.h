// The program's pictures, built into the binary, as FLTK images.
#pragma once

#include <FL/Fl_RGB_Image.H>

#include <memory>
#include <vector>

#include "backends/fltk/bmp_picture.h"

namespace backends {

// An image together with the pixels it draws from (Fl_RGB_Image does not own them).
class Picture {
 public:
  explicit Picture(RgbaPicture pixels);
  Fl_RGB_Image& image() { return *image_; }

 private:
  RgbaPicture pixels_;
  std::unique_ptr<Fl_RGB_Image> image_;
};

// The picture with that resource id; of a picture holding `glyphs` images side by side only
// the first (the normal look). None for IDB_NONE or a picture that does not decode.
std::unique_ptr<Picture> LoadPicture(int resourceId, int glyphs);

// The program's icon for its windows; none if it does not decode.
std::unique_ptr<Fl_RGB_Image> LoadProgramIcon();

}  // namespace backends
