// A bitmap resource drawn with one colour transparent: the colour of its bottom-left pixel.
// The mask is built once with a monochrome bitmap, so drawing needs nothing beyond gdi32.
#pragma once

#include <windows.h>

namespace win32 {

class Picture {
 public:
  Picture(HINSTANCE instance, int resourceId);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  bool Loaded() const { return colour_ != nullptr && mask_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws the part of the picture from sourceLeft, `width` pixels wide, at (x, y) of `dc`.
  void Draw(HDC dc, int x, int y, int sourceLeft, int width) const;

 private:
  void BuildMask();

  HBITMAP colour_ = nullptr;  // transparent pixels turned black, so they can be ORed on
  HBITMAP mask_ = nullptr;    // white where transparent, black where the picture shows
  int width_ = 0;
  int height_ = 0;
};

}  // namespace win32
