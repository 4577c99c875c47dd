#include "backends/win32/picture.h"

namespace win32 {

namespace {

// A memory DC with one bitmap selected, restored and freed at the end of the scope.
class MemoryDc {
 public:
  explicit MemoryDc(HBITMAP bitmap)
      : dc_(::CreateCompatibleDC(nullptr)), old_(::SelectObject(dc_, bitmap)) {}
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc() {
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
  }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

Picture::Picture(HINSTANCE instance, int resourceId) {
  colour_ = static_cast<HBITMAP>(::LoadImageA(instance, MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP,
                                              0, 0, LR_CREATEDIBSECTION));
  if (colour_ == nullptr) return;
  BITMAP info{};
  ::GetObjectA(colour_, sizeof info, &info);
  width_ = info.bmWidth;
  height_ = info.bmHeight;
  BuildMask();
}

Picture::~Picture() {
  if (mask_ != nullptr) ::DeleteObject(mask_);
  if (colour_ != nullptr) ::DeleteObject(colour_);
}

void Picture::BuildMask() {
  mask_ = ::CreateBitmap(width_, height_, 1, 1, nullptr);
  if (mask_ == nullptr) return;
  MemoryDc colour(colour_);
  MemoryDc mask(mask_);
  const COLORREF transparent = ::GetPixel(colour.get(), 0, height_ - 1);
  // Colour to monochrome: pixels of the background colour become white, all others black.
  ::SetBkColor(colour.get(), transparent);
  ::BitBlt(mask.get(), 0, 0, width_, height_, colour.get(), 0, 0, SRCCOPY);
  // Monochrome to colour: black bits take the text colour, white bits the background colour;
  // ANDing turns the transparent pixels black and keeps the others.
  ::SetTextColor(colour.get(), kWhite);
  ::SetBkColor(colour.get(), kBlack);
  ::BitBlt(colour.get(), 0, 0, width_, height_, mask.get(), 0, 0, SRCAND);
}

void Picture::Draw(HDC dc, int x, int y, int sourceLeft, int width) const {
  if (!Loaded()) return;
  const COLORREF oldText = ::SetTextColor(dc, kBlack);
  const COLORREF oldBack = ::SetBkColor(dc, kWhite);
  {
    MemoryDc mask(mask_);
    ::BitBlt(dc, x, y, width, height_, mask.get(), sourceLeft, 0, SRCAND);
  }
  {
    MemoryDc colour(colour_);
    ::BitBlt(dc, x, y, width, height_, colour.get(), sourceLeft, 0, SRCPAINT);
  }
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
}

}  // namespace win32
