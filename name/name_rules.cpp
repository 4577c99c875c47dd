#include "name/name_rules.h"

#include <algorithm>

#include "name/colours.h"

namespace name {

namespace {

bool IsUnsafeInNameLine(char c) {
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

std::optional<BrokenRule> FirstBrokenRule(std::string_view text, const NameStyle& style) {
  if (text.empty()) return BrokenRule::Empty;
  if (std::any_of(text.begin(), text.end(), IsUnsafeInNameLine)) return BrokenRule::UnsafeByte;
  if (text.size() > kMaxNameBytes) return BrokenRule::TooLong;
  if (style.printableOnly && !std::all_of(text.begin(), text.end(), IsPrintableAscii)) {
    return BrokenRule::OutsideStyle;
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
