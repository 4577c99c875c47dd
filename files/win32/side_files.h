// The files a save on Windows makes beside its target (named by side_file_names.h).
#pragma once

#include <array>

#include "files/side_file_names.h"

namespace files::win32 {

// Bytes for a side file's name that no other save is likely to draw.
std::array<unsigned char, kSideFileLetters> RandomBytes();

}  // namespace files::win32
