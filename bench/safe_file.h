// The floor a safe load and a safe save are measured against: the checks such a program must
// make, each with the fewest system calls, and nothing else. Beside the raw calls
// (raw_file.h), which show what the bytes alone cost.
//
// A safe load, 10 calls:
//   openat the folder (O_DIRECTORY, read, once for everything below), openat the file in it
//   (O_NOFOLLOW), flock, fstat (a regular file, its size), fstatat of the name (it still
//   names the file locked), getdents64 twice (the look for a killed save's files, to the
//   listing's end), read (the size and one byte more: a short read is the end), close the
//   file, close the folder.
// A safe save adds, 6 calls more (16):
//   openat a temporary file in the folder (O_CREAT | O_EXCL, the file's mode), pwrite, fsync,
//   renameat over the name, fsync of the folder, close the temporary file.
#pragma once

#include <string>
#include <string_view>

#include "bench/raw_file.h"

namespace bench {

// The safe load of the file at `path` (a folder and a name). Aborts on failure: a baseline
// that fails measures nothing.
RawBytes SafeRead(const std::string& path);

// The safe save of the "Speichern" click: the file loaded as above, `appended` after its
// bytes, and the whole written in its place. Aborts on failure.
void SafeAppend(const std::string& path, std::string_view appended);

// The same save of `bytes`, for a caller that has not read the file: the load above without
// its read (9 calls), then the write (15 in all).
void SafeWrite(const std::string& path, std::string_view bytes);

}  // namespace bench
