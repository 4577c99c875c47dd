/*
 * Finds fonts by a linear search of the list and adds those it has to create; the destructor
 * deletes what the list holds.
 */
#include "backends/win32/font_cache.h"

#include <string>

namespace win32 {

FontCache::~FontCache() {
  for (const auto& [font, handle] : fonts_) ::DeleteObject(handle);
}

HFONT FontCache::Get(const app::Font& font) {
  for (const auto& [known, handle] : fonts_) {
    if (known == font) return handle;
  }
  const std::string face(font.name);
  HFONT handle = ::CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                               font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  // The stock font stays out of fonts_, so the next call for this description tries CreateFontA
  // again.
  if (handle == nullptr) return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  fonts_.emplace_back(font, handle);
  return handle;
}

}  // namespace win32
