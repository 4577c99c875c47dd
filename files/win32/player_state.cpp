#include "files/win32/player_state.h"

#include <windows.h>

#include <cstdint>

namespace files::win32 {

namespace {

// The variable's value; none where it is unset or empty.
std::optional<std::string> Variable(const char* name) {
  std::string value(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return std::nullopt;
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);  // the room it asks for, its NUL among it
  }
}

void AppendHex(std::string& text, std::uint64_t value) {
  char digits[16];
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  while (count > 0) text += digits[--count];
}

}  // namespace

std::optional<std::string> StateFolder(bool make) {
  std::optional<std::string> folder = Variable("LOCALAPPDATA");
  if (!folder) {
    folder = Variable("USERPROFILE");
    if (!folder) return std::nullopt;
    *folder += "\\Local Settings\\Application Data";
  }
  *folder += "\\Tagsmith";
  // Where it is only looked in, a folder that is not there shows in the look itself.
  const DWORD attributes = make ? ::GetFileAttributesA(folder->c_str()) : FILE_ATTRIBUTE_DIRECTORY;
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!calls.createDirectoryW(LongPathOf(*folder).c_str(), nullptr)) return std::nullopt;
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return std::nullopt;
  }
  *folder += '\\';
  return folder;
}

std::string StateKey(const FileId& id) {
  std::string key;
  AppendHex(key, VolumeOf(id));
  key += '-';
  AppendHex(key, IndexOf(id));
  return key;
}

}  // namespace files::win32
