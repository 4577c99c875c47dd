#include "files/small_file.h"

namespace files {

bool FileExists(const std::string& path) { return os::calls.kindOf(path) == os::EntryKind::Other; }

std::optional<std::string> ReadOpenedStart(os::Handle file, std::size_t most) {
  std::string bytes(most, '\0');
  std::size_t got = 0;
  while (got < most) {
    const os::Result<std::size_t> read =
        os::calls.readAt(file, bytes.data() + got, most - got, got);
    if (!read) return std::nullopt;
    if (*read == 0) break;
    got += *read;
  }
  bytes.resize(got);
  return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t most) {
  // Shared, so that a program writing it meanwhile is not disturbed. A link in its place is not
  // followed: the game makes a plain file, and a link there is not the game's and could lead
  // anywhere.
  os::OpenMode mode;
  mode.shared = true;
  mode.ownLink = true;
  const os::Result<os::Handle> opened = os::calls.openNamed(path, mode);
  if (!opened) return std::nullopt;
  std::optional<std::string> bytes;
  const os::Result<os::FileInfo> info = os::calls.infoOf(*opened);
  if (info && info->kind == os::FileKind::Regular) bytes = ReadOpenedStart(*opened, most);
  (void)os::calls.close(*opened);
  return bytes;
}

}  // namespace files
