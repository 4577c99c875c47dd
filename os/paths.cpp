#include "os/paths.h"

#include "os/traits.h"

namespace os {

namespace {

// Where the last name begins.
std::size_t NameStart(std::string_view path) {
  for (std::size_t at = path.size(); at > 0; --at) {
    if (IsSeparator(path[at - 1])) return at;
  }
  return 0;
}

}  // namespace

bool IsSeparator(char c) { return c == kSystem.separator || (kSystem.slashSeparates && c == '/'); }

std::string_view FolderOf(std::string_view path) {
  const std::size_t start = NameStart(path);
  return path.substr(0, start <= 1 ? start : start - 1);
}

std::string_view NameOf(std::string_view path) { return path.substr(NameStart(path)); }

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !IsSeparator(path.back())) path += kSystem.separator;
  path += name;
  return path;
}

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native) {
    if (c == '\\') c = kSystem.separator;
  }
  return native;
}

}  // namespace os
