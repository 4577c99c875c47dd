// The rewrite in place: the new bytes go into the file itself, which stays the same file with
// all its names, its owner and its attributes, while a kept copy of its old bytes beside it
// is the write's journal (docs/design.md).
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

// Writes back and removes the journal a killed in-place write of this file left (true when
// there was one) and removes killed saves' temporary files; keeps the journal where it cannot
// be written back, and fails.
std::variant<bool, CallFailure> UndoKilledSaves(const OpenedFile::System& file);

}  // namespace files::posix
