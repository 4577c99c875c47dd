// The rewrite in place: the new bytes go into the file itself, which stays the same file with
// all its names, its owner and its attributes. First its old bytes and the new ones are kept,
// with a record of the file, in a copy in the player's state folder (kept_copy_posix.h), whole
// and on disk: from then until the new bytes are on disk, that copy is the journal of the
// write. A step that fails copies the old bytes back; a kill leaves the journal, and the next
// opening of the file writes it back where the file is what the killed write left
// (UndoKilledSaves), so that the file holds its old bytes or its new ones, whole.
#pragma once

#include <string_view>
#include <variant>

#include "files/file_write.h"
#include "files/kept_copy_posix.h"
#include "files/opened_posix.h"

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

// What killed saves of this file left: temporary files beside it, found by their names, and in
// the state folder its kept copies and their temporary files, found by the file's key; each a
// regular file of this user with one name whose lock its writer no longer holds (a live save in
// another window holds its lock, and is left alone). Temporary files are removed. A kept copy is
// judged against the file (kept_copy_record.h): written back and removed where the file is what
// its killed write left, true when one was; removed where the write was done; otherwise left
// where it is. Fails, and keeps the copy, where it cannot be written back.
std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file);

}  // namespace files::posix
