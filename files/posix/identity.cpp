#include "files/posix/identity.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace files::posix {

namespace {

// Calls a list or get function of the xattr family (size query first, then the data) until
// the buffer fits; nullopt when it fails, or an empty value where the file system has none.
template <class Call>
std::optional<std::string> ReadSized(Call call) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::string();
      return std::nullopt;
    }
    if (size == 0) return std::string();  // nothing to ask for
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const ssize_t got = call(buffer.data(), buffer.size());
    if (got >= 0) {
      buffer.resize(static_cast<std::size_t>(got));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;  // it grew meanwhile: ask again
  }
}

std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find('\0', at), list.size());
    if (end > at) names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// The new file gets exactly the old one's extended attributes: those it inherited from the
// folder (a default ACL) and the old one lacks go, then each of the old one's is copied.
bool CopyAttributes(int from, int to) {
  const auto oldList =
      ReadSized([&](char* buffer, std::size_t size) { return ::flistxattr(from, buffer, size); });
  const auto newList =
      ReadSized([&](char* buffer, std::size_t size) { return ::flistxattr(to, buffer, size); });
  if (!oldList || !newList) return false;
  const std::vector<std::string> oldNames = SplitNames(*oldList);
  for (const std::string& name : SplitNames(*newList)) {
    if (std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0) return false;
  }
  for (const std::string& name : oldNames) {
    const auto value = ReadSized([&](char* buffer, std::size_t size) {
      return ::fgetxattr(from, name.c_str(), buffer, size);
    });
    if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool TakeIdentity(int fd, int from, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  // The owner first: changing it clears the set-user-ID and set-group-ID bits.
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // Set where the umask took some away, or the old file has set-ID or sticky bits (which the
  // creation does not give; and a change of owner would have cleared them).
  if ((now.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(fd, old.st_mode & 07777) != 0) {
    return false;
  }
  // Last, since an access ACL sets the group bits of the mode to its mask, as on the old file.
  return CopyAttributes(from, fd);
}

}  // namespace files::posix
