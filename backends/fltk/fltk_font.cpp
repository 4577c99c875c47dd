/*
 * Maps a form font to FLTK's: height -13 becomes size 13.
 */
#include "backends/fltk/fltk_font.h"

#include <cstdlib>

namespace backends {

FltkFont ToFltkFont(const app::Font& font) {
  return {font.bold ? FL_HELVETICA_BOLD : FL_HELVETICA, std::abs(font.height), font.underline};
}

}  // namespace backends
