/*
 * Picks the colour code style from the files of the game folder or from an escape byte, and checks
 * a name's bytes against a style.
 */
#include "name/name_style.h"

#include <algorithm>

#include "files/files.h"

namespace name {

namespace {

constexpr std::string_view kLaterReleasePack = "baseq3\\pak8.pk3";

}  // namespace

NameStyle StyleOfGameFolder() {
  return files::FileExists(files::NativePath(kLaterReleasePack)) ? kCaretStyle : kEscStyle;
}

const NameStyle& StyleOfEscape(char escape) {
  return escape == kCaretStyle.escape ? kCaretStyle : kEscStyle;
}

bool HoldsOnlyAllowedBytes(std::string_view text, const NameStyle& style) {
  // An empty text passes under either style.
  return !style.printableOnly ||
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace name
