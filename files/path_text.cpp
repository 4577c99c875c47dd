/*
 * Gives a path's text: unchanged on Windows, elsewhere converted by Utf8ToCp1252Shown.
 */
#include "files/path_text.h"

#include "files/cp1252_codec.h"

namespace files {

std::string PathAsText(std::string_view path) {
#if defined(_WIN32)
  return std::string(path);
#else
  return Utf8ToCp1252Shown(path);
#endif
}

}  // namespace files
