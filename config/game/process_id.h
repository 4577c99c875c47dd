// A process id as a pid file holds it.
#pragma once

#include <climits>
#include <optional>
#include <string_view>

namespace config {

// The engines write the id in decimal and nothing else; blanks around it are let pass.
// Anything else is no id, a sign among it: the game's own reading (atoi) would make 0 or a
// negative number of such a file, which kill() takes for a process group.
inline std::optional<unsigned long> ProcessIdIn(std::string_view bytes) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!bytes.empty() && blank(bytes.front())) bytes.remove_prefix(1);
  while (!bytes.empty() && blank(bytes.back())) bytes.remove_suffix(1);
  if (bytes.empty()) return std::nullopt;
  unsigned long long id = 0;
  for (const char c : bytes) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + static_cast<unsigned long long>(c - '0');
    if (id > INT_MAX) return std::nullopt;  // larger than any process id of either system
  }
  return static_cast<unsigned long>(id);
}

}  // namespace config
