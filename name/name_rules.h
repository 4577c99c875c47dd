// The rules of the name field and of the name line the save command writes.
#pragma once

#include <string>
#include <string_view>

#include "name/name_style.h"

namespace name {

// The field's text followed by the colour code with this digit, in the game's style.
std::string AppendColourCode(std::string_view text, char digit, const NameStyle& style);

// Only the last character counts: a plain '7' ends a name as well as the white code does.
bool EndsInWhite(std::string_view text);

// The text followed by the white colour code.
std::string WithWhiteTerminator(std::string_view text, const NameStyle& style);

// A double quote would end the quoted name early and a line break (or NUL) would end the
// line, letting the rest of the name run as console commands when the game reads the file.
bool IsSafeInNameLine(std::string_view text);

// set name "<text>"
std::string NameLine(std::string_view text);

}  // namespace name
