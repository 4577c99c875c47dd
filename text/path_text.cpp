/*
 * Hands Windows paths through unchanged and reads others as UTF-8 leniently.
 */
#include "text/path_text.h"

#include "text/cp1252_codec.h"

namespace text {

std::string PathAsText(std::string_view path) {
#if defined(_WIN32)
  return std::string(path);
#else
  return Utf8ToCp1252Shown(path);
#endif
}

}  // namespace text
