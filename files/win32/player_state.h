// The player's own folder of Tagsmith's state on Windows, %LOCALAPPDATA%\Tagsmith (on Windows
// XP, which sets no such variable, %USERPROFILE%\Local Settings\Application Data\Tagsmith, the
// same folder's place there): a folder of the user's profile, which another user may not write.
// It holds the kept copy of a file while it is written in place, named by the file's id.
#pragma once

#include <string>

#include "files/side_file_names.h"
#include "files/win32/io.h"

namespace files::win32 {

// The folder's path in `folder`, in the system's code page as every path of the program is, with
// a separator at its end; false where there is none. To `make` it, it is made where it is missing
// (its parent, the system's, is not); none where the variables are unset, or it is no
// folder and cannot be made one. To look in, it is not looked at itself.
bool StateFolder(bool make, std::string& folder);

// The file's key in that folder: its volume's serial number and its index there, in hex.
std::string StateKey(const FileId& id);

// The names in the state folder `folder` (StateFolder's path) of what belongs to the file `id`,
// in the long form the wide calls take: its kept copy or its temporary copy
// (side_file_names.h), or with `aside` a name of its own for a kept copy moved out of the way.
LongPath StatePath(const std::string& folder, const FileId& id, SideKind kind, bool aside = false);

// The record's id of the file (kept_copy_record.h): its volume and its index.
inline std::uint64_t VolumeOf(const FileId& id) { return id.volume; }
inline std::uint64_t IndexOf(const FileId& id) { return std::uint64_t{id.high} << 32 | id.low; }

}  // namespace files::win32
