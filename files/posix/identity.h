// What a new file on POSIX takes of the file it replaces besides its bytes.
#pragma once

#include <sys/stat.h>

namespace files::posix {

// Gives the new file `fd` what the open file `from` (its stat in `old`) is besides its bytes:
// owner and group, permission bits, and every extended attribute (POSIX ACLs among them).
// False when any of it cannot be given, as when the file belongs to another user.
bool TakeIdentity(int fd, int from, const struct stat& old);

}  // namespace files::posix
