/*
 * Compares names through one folding of A to Z that ignores the locale; other bytes must match
 * exactly.
 */
#include "config/game/ascii_case.h"

#include <algorithm>

namespace config {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
  // The size test runs first, so the subtraction cannot wrap below zero; ".cfg" alone does not end
  // in ".cfg".
  return name.size() > end.size() && EqualsIgnoringCase(name.substr(name.size() - end.size()), end);
}

bool ComesBeforeIgnoringCase(std::string_view a, std::string_view b) {
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) < Lower(y); });
  // "A.cfg" and "a.cfg" go on to the byte comparison, which puts "A.cfg" first, so only identical
  // names are equivalent in a sort.
  if (less || !EqualsIgnoringCase(a, b)) return less;
  return a < b;
}

}  // namespace config
