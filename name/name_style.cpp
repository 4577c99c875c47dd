#include "name/name_style.h"

#include <algorithm>

namespace name {

bool HoldsOnlyAllowedBytes(std::string_view text, const NameStyle& style) {
  return !style.printableOnly ||
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace name
