// The write in place: the new bytes go into the file itself, which stays the same file with all
// its names, its owner and its attributes, while a kept copy of its old bytes and its new ones,
// in the player's state folder, is the write's journal (docs/design.md).
#pragma once

#include <optional>
#include <string_view>

#include "files/file_write.h"
#include "files/kept_copy.h"
#include "files/opened_file.h"

namespace files {

class WriteInPlace final : public FileWrite {
 public:
  explicit WriteInPlace(OpenedFile::System& file) : file_(file) {}
  // Unless committed, and once the file's bytes may have changed, copies the old ones back.
  // Where that fails, the kept copy stays for the next opening to put back.
  ~WriteInPlace() override;

  // Keeps the old bytes and `bytes`, the new ones, in the journal, on disk; refuses, before
  // anything is written, a file whose name no longer refers to it. Where openings shut others
  // out, the file is opened again for it, and held without sharing until the write is done.
  // Fails where there is no state folder to keep the journal in: with `refused`, the folder's
  // refusal of a new file where that is why the file is written in place.
  os::Result<> Begin(std::string_view bytes, const std::optional<os::Failure>& refused);

  // Writes over the file from its start and cuts it where the new bytes end.
  os::Result<> Write(std::string_view bytes) override;
  os::Result<> Flush() override;
  os::Result<> Confirm() override;
  // The journal goes: the new bytes are the file's.
  os::Result<> Commit() override;

 private:
  OpenedFile::System& file_;
  OwnedHandle own_;  // the file, where it was opened again for the write
  os::Handle handle_ = os::kNoHandle;
  KeptCopy copy_;
  bool touched_ = false;  // the file's bytes may have changed
  bool committed_ = false;
};

}  // namespace files
