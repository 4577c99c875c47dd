// The rewrite in place: the new bytes go into the file itself, which stays the same file with
// all its names, its owner and its attributes. Its old bytes are first copied into a file
// beside it, and only once that copy is whole and on disk does it take the name of the kept
// copy (side_files.h): from then until the new bytes are on disk, it is the journal of
// the write. A step that fails copies the old bytes back; a kill leaves the journal, and the
// next opening of the file writes it back (UndoKilledSaves), so that the file holds its old
// bytes or its new ones, whole.
#pragma once

#include <string_view>
#include <variant>

#include "files/file_write.h"
#include "files/posix/opened_file.h"
#include "files/posix/side_files.h"

namespace files::posix {

class RewriteInPlace final : public FileWrite {
 public:
  explicit RewriteInPlace(const OpenedFile::System& file) : file_(file) {}
  // Unless committed, and once the file's bytes may have changed, copies the old ones back.
  // Where that fails, the kept copy stays for the next opening to write back.
  ~RewriteInPlace() override;

  // Keeps the old bytes in the journal, on disk; refuses, before anything is written, a file
  // whose name no longer refers to it.
  Step Begin();

  // Writes over the file from its start and cuts it where the new bytes end.
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  Step Confirm() override;
  // The journal goes: the new bytes are the file's.
  Step Commit() override;

 private:
  bool PutOldBytesBack();

  const OpenedFile::System& file_;
  SideFile copy_;
  bool touched_ = false;  // the file's bytes may have changed
  bool committed_ = false;
};

// What killed saves of this file left beside it, found in one listing of its folder by their
// names, as regular files of this user with one name whose lock their writer no longer holds
// (a live save in another window holds its lock, and is left alone): the journal of an
// in-place write is written back and then removed, true when there was one, and temporary
// files are removed. Fails, and keeps the journal, where it cannot be written back.
std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file);

}  // namespace files::posix
