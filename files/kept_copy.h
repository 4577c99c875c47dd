// The kept copy of a file written in place, on every system: how it is written, judged against
// the file at the next opening and put back (the rule: kept_copy_record.h). Each system gives
// the few calls it takes on an open file (posix/kept_copy.cpp, win32/io.h), and keeps the copy
// in the player's state folder in its own way (posix/rewrite_in_place.cpp,
// win32/write_in_place.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/call_failure.h"
#include "files/kept_copy_record.h"

namespace files {

// An open file, read and written at an offset.
class FileAt {
 public:
  // Reads up to `size` bytes at `at`, fewer only at the file's end; `got` says how many.
  virtual Step ReadAt(char* into, std::size_t size, std::uint64_t at, std::size_t& got) = 0;
  virtual Step WriteAt(std::string_view bytes, std::uint64_t at) = 0;
  virtual Step Size(std::uint64_t& size) = 0;
  // Cuts the file, or lengthens it, to `size` bytes.
  virtual Step Cut(std::uint64_t size) = 0;
  // Brings what was written to the disk.
  virtual Step Flush() = 0;
  // The call that reads, to name where a file holds fewer bytes than it should.
  virtual std::string_view ReadCall() const = 0;

 protected:
  FileAt() = default;
  FileAt(const FileAt&) = default;
  FileAt& operator=(const FileAt&) = default;
  ~FileAt() = default;
};

// Writes into the empty `copy` the record, the old bytes of `file` (the whole of it, from its
// start) and `newBytes`, and brings it to the disk; the record in `record`. `device` and `inode`
// name the file as the system does for as long as it exists.
Step WriteKeptCopy(FileAt& file, FileAt& copy, std::uint64_t device, std::uint64_t inode,
                   std::string_view newBytes, KeptCopyRecord& record);

// What the kept copy `copy` says of `file`, named by `device` and `inode`; its record, where it
// has one, in `record`. A copy without a record of this file, or whose bytes are not those the
// record names, or that cannot be read whole, is never put back.
KeptCopyVerdict JudgeKeptCopy(FileAt& copy, FileAt& file, std::uint64_t device, std::uint64_t inode,
                              KeptCopyRecord& record);

// Writes the old bytes of the copy back into `file`, cut at their end, on disk.
Step PutBack(FileAt& copy, const KeptCopyRecord& record, FileAt& file);

}  // namespace files
