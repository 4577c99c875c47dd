// The write in place on Windows, where the folder takes no new file from the user while the
// file is theirs to write: the new bytes go into the file itself, as a plain write of theirs
// would, while a kept copy of its old bytes and its new ones (kept_copy.h), in the player's
// state folder (player_state.h), is the write's journal (docs/design.md).
#pragma once

#include <string>
#include <string_view>

#include "files/file_write.h"
#include "files/kept_copy_record.h"
#include "files/win32/io.h"
#include "files/win32/opened_file.h"

namespace files::win32 {

class WriteInPlace final : public FileWrite {
 public:
  explicit WriteInPlace(const OpenedFile::System& file) : file_(file) {}
  // Unless committed, and once the file's bytes may have changed, copies the old ones back.
  // Where that fails, the kept copy stays for the next opening to put back.
  ~WriteInPlace() override;

  // Opens the file for reading and writing without sharing, which keeps every other program,
  // another Tagsmith among them, out of it until the write is done; refuses it where it is not
  // the file that was opened. Then keeps the old bytes and `bytes`, the new ones, in the
  // journal in the state folder, on disk. Fails with `refused`, the folder's refusal of a new
  // file, where there is no state folder to keep it in.
  Step Begin(std::string_view bytes, const CallFailure& refused);

  // Writes over the file from its start and cuts it where the new bytes end.
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  Step Confirm() override;
  // The journal goes: the new bytes are the file's.
  Step Commit() override;

 private:
  const OpenedFile::System& file_;
  Handle handle_;
  LongPath copy_;      // the kept copy's path
  bool kept_ = false;  // it is there, to be removed
  KeptCopyRecord record_;
  bool touched_ = false;  // the file's bytes may have changed
  bool committed_ = false;
};

// What a killed write in place of the opened file left in the state folder: its kept copy is
// judged against the file
// (kept_copy_record.h): put back and removed where the file is what its killed write left (then
// `undid`), removed where the write was done, otherwise left where it is. Fails, keeping the copy,
// where it cannot be put back; the file's handle may then be gone.
Step UndoKilledWrite(OpenedFile::System& file, bool& undid);

}  // namespace files::win32
