// A path's parts as the system separates them: the one rule of where a path's folder ends, and
// of how a name joins a folder.
#pragma once

#include <string>
#include <string_view>

#include "os/traits.h"

namespace os {

constexpr bool IsSeparator(char c) {
  return c == kSystem.separator || (kSystem.slashSeparates && c == '/');
}

// A path's folder (as FolderOf gives it) and its last name, the path looked through once.
struct PathParts {
  std::string_view folder;
  std::string_view name;
};
PathParts SplitPath(std::string_view path);

// The folder of the path, without the separator after it but where it is the root ("/"); empty
// for a name alone.
std::string_view FolderOf(std::string_view path);
// The path's last name: all of it after its last separator.
std::string_view NameOf(std::string_view path);

// A name in a folder, with the system's separator; the empty folder is the current one.
std::string JoinPath(std::string_view folder, std::string_view name);
// The same, put at the end of `path`.
void AppendPath(std::string& path, std::string_view name);

// The program's paths are written with the backslash; this gives the system's form.
std::string NativePath(std::string_view path);

}  // namespace os
