/*
 * Picks by platform between decoding the path's UTF-8 and copying it unchanged.
 */
#include "text/path_text.h"

#include "os/traits.h"
#include "text/cp1252_codec.h"

namespace text {

std::string PathAsText(std::string_view path) {
  if (os::kSystem.pathsAreUtf8) return Utf8ToCp1252Shown(path);
  return std::string(path);
}

}  // namespace text
