// The temporary file a save writes beside its target. Each system implements it with its
// own calls and nothing else (files_posix.cpp, files_win32.cpp); the order in which a save
// takes the steps is written once, in save.cpp. Each step tells whether it succeeded.
#pragma once

#include <memory>
#include <string_view>

namespace files {

class TempFile {
 public:
  TempFile();
  // Unless committed, removes the file, so that a failed save leaves nothing behind.
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates the file, empty, in the folder of `target`.
  bool Create(std::string_view target);
  bool Write(std::string_view bytes);
  // Brings what was written to the disk.
  bool Flush();
  // Closes the file, puts it in the target's place and makes that last on disk.
  bool Commit();

 private:
  struct System;  // the system's handles and names
  std::unique_ptr<System> system_;
};

}  // namespace files
