/*
 * Splits and joins paths as text alone, without asking the file system: the splits rest on
 * NameStart, the joins on AppendPath.
 */
#include "os/paths.h"

namespace os {

namespace {

// Where the last name begins: past the last separator.
std::size_t NameStart(std::string_view path) {
  const std::size_t last =
      kSystem.slashSeparates ? path.find_last_of("\\/") : path.rfind(kSystem.separator);
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

// Both parts are views into the caller's characters, which must outlive them.
PathParts SplitPath(std::string_view path) {
  const std::size_t start = NameStart(path);
  // A start of 1 means a leading separator, which is kept: "/a" gives "/" and "a", but "/b/a"
  // (start 3) gives "/b".
  return {path.substr(0, start <= 1 ? start : start - 1), path.substr(start)};
}

std::string_view FolderOf(std::string_view path) { return SplitPath(path).folder; }

std::string_view NameOf(std::string_view path) { return path.substr(NameStart(path)); }

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path = folder;
  AppendPath(path, name);
  return path;
}

void AppendPath(std::string& path, std::string_view name) {
  // An empty path takes no separator, which would make the name absolute.
  if (!path.empty() && !IsSeparator(path.back())) path += kSystem.separator;
  path += name;
}

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native) {
    // A '/' already there stays as it is.
    if (c == '\\') c = kSystem.separator;
  }
  return native;
}

}  // namespace os
