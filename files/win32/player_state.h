// The player's own folder of Tagsmith's state on Windows, %LOCALAPPDATA%\Tagsmith (on Windows
// XP, which sets no such variable, %USERPROFILE%\Local Settings\Application Data\Tagsmith, the
// same folder's place there): a folder of the user's profile, which another user may not write.
// It holds the kept copy of a file while it is written in place, named by the file's id.
#pragma once

#include <optional>
#include <string>

#include "files/win32/io.h"

namespace files::win32 {

// The folder's path in the system's code page, as every path of the program is, with a
// separator at its end. To `make` it, it is made where it is missing
// (its parent, the system's, is not); none where the variables are unset, or it is no folder
// and cannot be made one. To look in, it is not looked at itself.
std::optional<std::string> StateFolder(bool make);

// The file's key in that folder: its volume's serial number and its index there, in hex.
std::string StateKey(const FileId& id);

// The record's id of the file (kept_copy_record.h): its volume and its index.
inline std::uint64_t VolumeOf(const FileId& id) { return id.volume; }
inline std::uint64_t IndexOf(const FileId& id) { return std::uint64_t{id.high} << 32 | id.low; }

}  // namespace files::win32
