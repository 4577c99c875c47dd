#include "files/side_file_names.h"

#include <algorithm>

namespace files {

namespace {

constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string Prefix(std::string_view base, SideKind kind) {
  return "." + std::string(base) +
         (kind == SideKind::Temporary ? ".tagsmith-temp." : ".tagsmith-old.");
}

}  // namespace

std::string SideFileName(std::string_view base, SideKind kind,
                         const std::array<unsigned char, kSideFileLetters>& random) {
  std::string name = Prefix(base, kind);
  for (unsigned char c : random) name += kLetters[c % kLetters.size()];
  return name;
}

std::string StateFileName(std::string_view key, SideKind kind) {
  return std::string(key) + (kind == SideKind::Temporary ? ".tagsmith-temp" : ".tagsmith-old");
}

std::string WithKind(std::string_view name, std::string_view base, SideKind kind) {
  return Prefix(base, kind) + std::string(name.substr(name.size() - kSideFileLetters));
}

bool IsSideFileName(std::string_view name, std::string_view base, SideKind kind) {
  const std::string prefix = Prefix(base, kind);
  if (name.size() != prefix.size() + kSideFileLetters || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

}  // namespace files
