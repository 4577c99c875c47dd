// The start of a file read through links on Windows: the system's opening follows them, and a
// folder holds no FIFOs or devices. The rule for planted links is POSIX's (docs/design.md).
#include <utility>

#include "files/small_file.h"

namespace files {

std::variant<std::string, NotRead> ReadFileStartThroughLinks(const std::string& path,
                                                             std::size_t most) {
  if (os::calls.kindOf(path) != os::EntryKind::Other) return NotRead::Missing;
  os::OpenMode mode;
  mode.shared = true;  // a program writing it meanwhile is not disturbed
  const os::Result<os::Handle> opened = os::calls.openNamed(path, mode);
  if (!opened) return NotRead::Failed;
  std::variant<std::string, NotRead> read = NotRead::NotPlain;
  const os::Result<os::FileInfo> info = os::calls.infoOf(*opened);
  if (!info) {
    read = NotRead::Failed;
  } else if (info->kind == os::FileKind::Regular) {
    std::optional<std::string> bytes = ReadOpenedStart(*opened, most);
    if (bytes) {
      read = std::move(*bytes);
    } else {
      read = NotRead::Failed;
    }
  }
  (void)os::calls.close(*opened);
  return read;
}

}  // namespace files
