// The rewrite in place: the new bytes go into the file itself, which stays the same file with
// all its names, its owner and its attributes. Its old bytes are first copied into a file
// beside it and brought to disk, and are copied back if a step fails. A kill in the middle of
// the write leaves the file mixed, and the copy beside it holding the old bytes.
#pragma once

#include <string>
#include <string_view>

#include "files/file_write.h"
#include "files/io_posix.h"

namespace files::posix {

class RewriteInPlace final : public FileWrite {
 public:
  explicit RewriteInPlace(Target target);
  // Unless committed, and once the file's bytes may have changed, copies the old ones back.
  // Where that fails, the copy stays: it holds the only whole old bytes, under a name that no
  // save removes (side_files_posix.h).
  ~RewriteInPlace() override;

  // Keeps the old bytes in a copy beside the file, on disk, and opens the file for writing.
  Step Begin();

  // Writes over the file from its start and cuts it where the new bytes end.
  Step Write(std::string_view bytes) override;
  Step Flush() override;
  // Closes the file; the copy of the old bytes goes.
  Step Commit() override;

 private:
  bool PutOldBytesBack();

  Target target_;
  SideFile copy_;
  Descriptor fd_;         // the file itself
  bool touched_ = false;  // its bytes may have changed
  bool committed_ = false;
};

}  // namespace files::posix
