// The replace, the way a file is written on Windows wherever its folder takes a new file: the
// new bytes go into a new file beside the target, which is then moved over it.
#pragma once

#include <string>
#include <string_view>

#include "files/file_write.h"
#include "files/win32/io.h"
#include "files/win32/opened_file.h"

namespace files::win32 {

class Replace final : public FileWrite {
 public:
  explicit Replace(const OpenedFile::System& file) : file_(file) {}
  // Unless committed, removes the new file.
  ~Replace() override;

  // Creates the new file, empty, beside the target, with the target's attributes; refuses a
  // read-only target.
  Step Create();
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  Step Confirm() override;
  Step Commit() override;

 private:
  const OpenedFile::System& file_;
  LongPath temp_;  // the new file's name; empty once there is nothing to remove
  Handle handle_;
};

}  // namespace files::win32
