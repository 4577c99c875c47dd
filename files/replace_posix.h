// The replace: the new bytes go into a new file beside the target, which is given what the old
// file is besides its bytes and then renamed over it. A rename is all or nothing: whenever the
// program ends, the name holds the old file or the new one, whole.
#pragma once

#include <sys/stat.h>

#include <string_view>

#include "files/file_write.h"
#include "files/io_posix.h"

namespace files::posix {

class Replace final : public FileWrite {
 public:
  // Until committed, the new file is removed when this object goes.
  explicit Replace(Target target);

  // Creates the new file, empty, beside the target.
  Step Create();
  // Gives the new file what the old one (its stat in `old`) is besides its bytes; false where
  // any of it cannot be given (keep_posix.h).
  bool TakeIdentityOf(const struct stat& old);

  Step Write(std::string_view bytes) override;
  Step Flush() override;
  // Closes the new file and renames it over the target.
  Step Commit() override;

 private:
  Target target_;
  SideFile new_;
};

}  // namespace files::posix
