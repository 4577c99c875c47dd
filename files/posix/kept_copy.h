// The kept copy of a file written in place on POSIX (kept_copy_record.h), in the player's state
// folder (player_state.h) under the name of the file's id (side_file_names.h): its journal from
// before the first byte of the file changes until the new bytes are on disk.
#pragma once

#include <sys/stat.h>

#include <string_view>

#include "files/kept_copy_record.h"
#include "files/posix/io.h"
#include "files/posix/side_files.h"

namespace files::posix {

class KeptCopy {
 public:
  // Copies the old bytes of `file` (its stat in `opened`) and the new ones, with the record,
  // into a new file in `state` (the state folder, the file's key as its base), brings it to
  // disk and gives it the kept copy's name.
  Step Make(const Target& state, int file, const struct stat& opened, std::string_view newBytes);
  // Writes the old bytes back into `file` and cuts it at their end, on disk.
  Step PutBack(int file) const;
  // The copy goes: the new bytes are the file's.
  Step Remove();
  // Left for the next opening to judge.
  void Keep() { side_.Disown(); }

 private:
  SideFile side_;
  KeptCopyRecord record_;
};

// What a kept copy found open at `copy` says of `file` (its stat in `opened`); its record, where
// it has one, in `record`. A copy without a record of this file, or whose bytes are not those
// the record names, is never put back.
KeptCopyVerdict JudgeKeptCopy(int copy, int file, const struct stat& opened,
                              KeptCopyRecord& record);

// Writes the old bytes of the copy at `copy` back into `file`, cut at their end, on disk.
Step PutBack(int copy, const KeptCopyRecord& record, int file);

}  // namespace files::posix
