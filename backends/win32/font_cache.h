// The GDI fonts of the window's controls: one per distinct description, alive as long as the
// cache (that is, as long as the window that uses them).
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "app/controls.h"

namespace win32 {

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // The font for this description, created on first use; the stock GUI font if GDI has
  // none to give.
  HFONT Get(const app::Font& font);

 private:
  std::vector<std::pair<app::Font, HFONT>> fonts_;
};

}  // namespace win32
