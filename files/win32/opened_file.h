// What an opened file is on Windows, from its opening to the end of its save.
#pragma once

#include <windows.h>

#include <string>

#include "files/files.h"
#include "files/win32/io.h"

namespace files {

// The file is held open, without sharing, from its opening until it has been read; a save
// then writes by name, having made sure that the name still refers to the file read: a new
// file moved over it, or the file itself written through a handle of the save's own.
struct OpenedFile::System {
  std::string path;
  win32::Handle handle;
  win32::FileId id;
  DWORD attributes = 0;
};

}  // namespace files
