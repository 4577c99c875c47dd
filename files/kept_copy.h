// The kept copy of a file written in place: how it is written, judged against the file at the
// next opening and put back (the rule: kept_copy_record.h), on the system's calls for an open
// file; and the copy itself, in the player's state folder (state_folder.h) under the name of the
// file's id (side_file_names.h), the write's journal from before the first byte of the file
// changes until the new bytes are on disk.
#pragma once

#include <string>
#include <string_view>

#include "files/kept_copy_record.h"
#include "files/side_file.h"
#include "os/calls.h"

namespace files {

// Writes into the empty `copy` the record, the old bytes of `file` (the whole of it, from its
// start) and `newBytes`, and brings it to the disk; the record in `record`. `id` names the file
// as the system does for as long as it exists.
os::Result<> WriteKeptCopy(os::Handle file, os::Handle copy, const os::FileId& id,
                           std::string_view newBytes, KeptCopyRecord& record);

// What the kept copy `copy` says of `file`, named by `id`; its record, where it has one, in
// `record`. A copy without a record of this file, or whose bytes are not those the record
// names, or that cannot be read whole, is never put back.
KeptCopyVerdict JudgeKeptCopy(os::Handle copy, os::Handle file, const os::FileId& id,
                              KeptCopyRecord& record);

// Writes the old bytes of the copy back into `file`, cut at their end, on disk.
os::Result<> PutBack(os::Handle copy, const KeptCopyRecord& record, os::Handle file);

// The kept copy of a write under way.
class KeptCopy {
 public:
  // Copies the old bytes of `file` (whose id is `id`) and the new ones, with the record, into a
  // new file in `state`, brings it to disk and gives it the kept copy's name. A copy an opening
  // left there unused (the file had changed since its write) is kept, aside.
  os::Result<> Make(const os::Folder& state, os::Handle file, const os::FileId& id,
                    std::string_view newBytes);
  // Writes the old bytes back into `file` and cuts it at their end, on disk.
  os::Result<> PutBack(os::Handle file) const;
  // The copy goes: the new bytes are the file's.
  os::Result<> Remove() { return side_.Unlink(); }
  // Left for the next opening to judge.
  void Keep() { side_.Disown(); }

 private:
  const os::Folder* state_ = nullptr;
  SideFile side_;
  KeptCopyRecord record_;
};

}  // namespace files
