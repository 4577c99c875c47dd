// A path in the program's text. Paths are the system's bytes, and stay so for every file
// operation; the program's texts are code page 1252, which the FLTK backend converts to UTF-8
// at its edge. So every text that names a path (or anything else the system gives in the same
// bytes, such as an argument of the command line) takes it through this one function.
#pragma once

#include <string>
#include <string_view>

namespace text {

// On Windows the ANSI path as it is (code page 1252 already, the ANSI code page of the systems
// the program speaks German to); on POSIX read as UTF-8, where a character code page 1252 lacks
// shows as '?' and a byte that is not UTF-8 is taken as the code page's.
std::string PathAsText(std::string_view path);

}  // namespace text
