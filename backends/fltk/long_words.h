// FLTK wraps a label only at its blanks: a word wider than the line, a long path most often,
// stays whole and widens the dialog beyond the screen. Windows' message box breaks such a word
// where it reaches the edge; this does the same for a label.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace backends {

// The UTF-8 text with a line break put into each word (a run between blanks and line breaks)
// that is wider than `width`, wherever the next character would pass it; a character, and
// FLTK's "@@", is never split. `widthOf` measures one character as the label draws it.
std::string WithLongWordsBroken(std::string_view utf8, double width,
                                const std::function<double(std::string_view)>& widthOf);

}  // namespace backends
