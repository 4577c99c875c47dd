// The opening and reading of a file as the shared code takes it (opened_file.cpp), and as each
// system provides it (posix/opened_file.cpp, win32/opened_file.cpp).
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>

#include "files/call_failure.h"
#include "files/files.h"

namespace files {

// The size of the opened file, to make room for before reading it.
std::variant<std::size_t, CallFailure> SizeToRead(OpenedFile::System& file);

// Reads up to `room` bytes into `into`, `offset` bytes from the file's start; 0 at its end.
std::variant<std::size_t, CallFailure> ReadSome(OpenedFile::System& file, char* into,
                                                std::size_t room, std::size_t offset);

// The file has been read to its end.
void DoneReading(OpenedFile::System& file);

}  // namespace files
