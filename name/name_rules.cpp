/*
 * Checks a name against the rules for saving and builds the line that sets it. NameLine copies the
 * name in unescaped, so FirstBrokenRule has to pass it first, and a white code added after that
 * check makes the name two bytes longer.
 */
#include "name/name_rules.h"

#include <algorithm>

#include "name/colours.h"

namespace name {

namespace {

bool IsUnsafeInNameLine(char c) {
  // The length is given because the list ends in a NUL, which a view of the bare literal would
  // leave out.
  return std::string_view("\"\\;\r\n\0", 6).find(c) != std::string_view::npos;
}

bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

std::string AppendColourCode(std::string_view text, char digit, const NameStyle& style) {
  std::string result(text);
  result += style.escape;
  result += digit;
  return result;
}

bool EndsInWhite(std::string_view text) { return !text.empty() && text.back() == kWhiteDigit; }

std::string WithWhiteTerminator(std::string_view text, const NameStyle& style) {
  return AppendColourCode(text, kWhiteDigit, style);
}

std::optional<Breach> FirstBrokenRule(std::string_view text, const NameStyle& style) {
  if (text.empty()) return Breach{BrokenRule::Empty};
  if (const auto unsafe = std::find_if(text.begin(), text.end(), IsUnsafeInNameLine);
      unsafe != text.end()) {
    return Breach{BrokenRule::UnsafeByte, static_cast<std::size_t>(unsafe - text.begin())};
  }
  // A name of 1,010 bytes passes; one of 1,011 is refused at offset 1010.
  if (text.size() > kMaxNameBytes) return Breach{BrokenRule::TooLong, kMaxNameBytes};
  if (style.printableOnly) {
    if (const auto outside = std::find_if_not(text.begin(), text.end(), IsPrintableAscii);
        outside != text.end()) {
      return Breach{BrokenRule::OutsideStyle, static_cast<std::size_t>(outside - text.begin())};
    }
  }
  return std::nullopt;
}

std::string NameLine(std::string_view text) {
  std::string line = "set name \"";
  line += text;
  line += '"';
  return line;
}

}  // namespace name
