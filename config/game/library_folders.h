// The shop client's list of its game libraries, steamapps/libraryfolders.vdf: a KeyValues text
// of quoted strings and braces. Pure: the caller reads the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace config {

// The libraries' folders in the list's order, as written (the `\\` escapes undone). Both of the
// client's formats: numbered entries that hold a "path" (today's), and numbered entries whose
// value is the folder itself (older clients). A text that is no such list, or that breaks off
// anywhere, names no library: the client rewrites it whole, so a broken one is no guide.
std::vector<std::string> LibraryFolders(std::string_view text);

}  // namespace config
