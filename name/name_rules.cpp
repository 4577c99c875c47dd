#include "name/name_rules.h"

#include "name/colours.h"

namespace name {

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

bool FitsInNameLine(std::string_view text) { return text.size() <= kMaxNameBytes; }

bool IsSafeInNameLine(std::string_view text) {
  return text.find_first_of(std::string_view("\"\\;\r\n\0", 6)) == std::string_view::npos;
}

std::string NameLine(std::string_view text) {
  std::string line = "set name \"";
  line += text;
  line += '"';
  return line;
}

}  // namespace name
