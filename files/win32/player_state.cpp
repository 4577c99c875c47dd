#include "files/win32/player_state.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include "files/win32/side_files.h"

namespace files::win32 {

bool StateFolder(bool make, std::string& folder) {
  // Room for the variable's value, up to the longest a path of the system's code page may be,
  // and the folders below it.
  char path[MAX_PATH + 48];
  constexpr std::string_view kOurs = "\\Tagsmith";
  std::string_view below;
  DWORD length = ::GetEnvironmentVariableA("LOCALAPPDATA", path, MAX_PATH);
  if (length == 0) {
    below = "\\Local Settings\\Application Data";
    length = ::GetEnvironmentVariableA("USERPROFILE", path, MAX_PATH);
  }
  if (length == 0 || length >= MAX_PATH) return false;
  std::memcpy(path + length, below.data(), below.size());
  std::memcpy(path + length + below.size(), kOurs.data(), kOurs.size() + 1);
  const std::size_t end = length + below.size() + kOurs.size();
  // Where it is only looked in, a folder that is not there shows in the look itself.
  const DWORD attributes = make ? ::GetFileAttributesA(path) : FILE_ATTRIBUTE_DIRECTORY;
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!calls.createDirectoryW(LongPathOf(path).c_str(), nullptr)) return false;
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  path[end] = '\\';
  folder.assign(path, end + 1);
  return true;
}

std::string StateKey(const FileId& id) { return files::StateKey(VolumeOf(id), IndexOf(id)); }

LongPath StatePath(const std::string& folder, const FileId& id, SideKind kind, bool aside) {
  const std::string key = StateKey(id);
  return LongPathOf(folder +
                    (aside ? SideFileName(key, kind, RandomBytes()) : StateFileName(key, kind)));
}

}  // namespace files::win32
