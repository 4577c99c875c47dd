// The replace: the new bytes go into a new file beside the target, which is given what the old
// file is besides its bytes and then renamed over it. A rename is all or nothing: whenever the
// program ends, the name holds the old file or the new one, whole.
#pragma once

#include <string_view>

#include "files/file_write.h"
#include "files/opened_file.h"
#include "files/side_file.h"

namespace files {

class Replace final : public FileWrite {
 public:
  // Until committed, the new file is removed when this object goes.
  explicit Replace(const OpenedFile::System& file) : file_(file) {}

  // Creates the new file, empty, beside the target, with the old one's permission bits and
  // attributes.
  os::Result<> Create();
  // Gives the new file what the old one is besides its bytes, where files have owners; false
  // where any of it cannot be given (identity.h).
  bool TakeIdentity();

  os::Result<> Write(std::string_view bytes) override;
  // Brings the new file to disk and closes it, the last chance to learn that a write failed.
  os::Result<> Flush() override;
  os::Result<> Confirm() override;
  // Puts the new file in the target's place, provided the name still refers to the target.
  os::Result<> Commit() override;

 private:
  const OpenedFile::System& file_;
  SideFile new_;
};

}  // namespace files
