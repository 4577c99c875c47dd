// The rewrite in place: the new bytes go into the file itself, which stays the same file with
// all its names, its owner and its attributes, while a kept copy of its old bytes and its new
// ones, in the player's state folder, is the write's journal (docs/design.md).
#pragma once

#include <string_view>
#include <variant>

#include "files/file_write.h"
#include "files/posix/kept_copy.h"
#include "files/posix/opened_file.h"

namespace files::posix {

class RewriteInPlace final : public FileWrite {
 public:
  explicit RewriteInPlace(const OpenedFile::System& file) : file_(file) {}
  // Unless committed, and once the file's bytes may have changed, copies the old ones back.
  // Where that fails, the kept copy stays for the next opening to write back.
  ~RewriteInPlace() override;

  // Keeps the old bytes and `bytes`, the new ones, in the journal, on disk; refuses, before
  // anything is written, a file whose name no longer refers to it. Fails where there is no
  // state folder to keep the journal in.
  Step Begin(std::string_view bytes);

  // Writes over the file from its start and cuts it where the new bytes end.
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  Step Confirm() override;
  // The journal goes: the new bytes are the file's.
  Step Commit() override;

 private:
  const OpenedFile::System& file_;
  KeptCopy copy_;
  bool touched_ = false;  // the file's bytes may have changed
  bool committed_ = false;
};

// What killed saves of this file left: temporary files beside it, and in the state folder its
// kept copy and, where `forSaving`, the copy's temporary file. Temporary files are removed; the
// kept copy is judged against the file (kept_copy_record.h): written back and removed where the
// file is what its killed write left (true when one was), removed where the write was done,
// otherwise left where it is. Fails, and keeps the copy, where it cannot be written back.
std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file, bool forSaving);

}  // namespace files::posix
