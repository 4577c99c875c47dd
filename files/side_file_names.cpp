#include "files/side_file_names.h"

#include <algorithm>
#include <charconv>

namespace files {

namespace {

constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// What every side file's name holds after the base, and each kind's tail, which begins with it.
constexpr std::string_view kMark = ".tagsmith-";
constexpr std::string_view kTemporaryTail = ".tagsmith-temp.";
constexpr std::string_view kKeptCopyTail = ".tagsmith-old.";
static_assert(kTemporaryTail.starts_with(kMark) && kKeptCopyTail.starts_with(kMark));

std::string_view Tail(SideKind kind) {
  return kind == SideKind::Temporary ? kTemporaryTail : kKeptCopyTail;
}

std::string Prefix(std::string_view base, SideKind kind) {
  return "." + std::string(base) + std::string(Tail(kind));
}

}  // namespace

// Made at every opening: in one piece.
std::string SideFilesPrefix(std::string_view base) {
  std::string prefix;
  prefix.reserve(1 + base.size() + kMark.size());
  prefix += '.';
  prefix += base;
  prefix += kMark;
  return prefix;
}

std::string SideFileName(std::string_view base, SideKind kind,
                         const std::array<unsigned char, kSideFileLetters>& random) {
  std::string name = Prefix(base, kind);
  // The remainder maps a byte onto the 62 letters: 75 gives 75 % 62 = 13, which is 'N'.
  for (unsigned char c : random) name += kLetters[c % kLetters.size()];
  return name;
}

std::string StateKey(std::uint64_t device, std::uint64_t index) {
  // Made at every opening: written straight, with no format parsed.
  char key[2 * 16 + 1];
  char* end = std::to_chars(key, key + 16, device, 16).ptr;
  *end++ = '-';
  end = std::to_chars(end, key + sizeof key, index, 16).ptr;
  return std::string(key, end);
}

std::string StateFileName(std::string_view key, SideKind kind) {
  const std::string_view tail = Tail(kind);
  return std::string(key) + std::string(tail.substr(0, tail.size() - 1));  // without the dot
}

// The random letters are carried over unchanged. `name` must hold at least kSideFileLetters
// characters: with fewer the subtraction wraps and substr throws.
std::string WithKind(std::string_view name, std::string_view base, SideKind kind) {
  return Prefix(base, kind) + std::string(name.substr(name.size() - kSideFileLetters));
}

// Asked of every name in the folder at each opening: compared in place, with no string made.
bool IsSideFileName(std::string_view name, std::string_view base, SideKind kind) {
  const std::string_view tail = Tail(kind);
  const std::size_t prefix = 1 + base.size() + tail.size();
  if (name.size() != prefix + kSideFileLetters || name[0] != '.' ||
      name.substr(1, base.size()) != base || name.substr(1 + base.size(), tail.size()) != tail) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(),
                     [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

}  // namespace files
