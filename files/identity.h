// What a new file takes of the file it replaces besides its bytes, where files have owners
// (os/traits.h); elsewhere the attributes it is made with are all.
#pragma once

#include "os/calls.h"

namespace files {

// Gives the new file `file` what the open file `from` (its info in `old`) is besides its bytes:
// owner and group, permission bits, and every extended attribute (POSIX ACLs among them).
// False when any of it cannot be given, as when the file belongs to another user.
bool TakeIdentity(os::Handle file, os::Handle from, const os::FileInfo& old);

}  // namespace files
