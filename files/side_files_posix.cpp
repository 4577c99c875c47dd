/*
 * Makes the mkostemp patterns for the files beside a POSIX save's target and clears out old
 * replacements. RemoveLeftovers walks the folder, lets IsReplacementName pick candidates by name,
 * and then checks each one's type, owner, link count and age before unlinking it. Failures are
 * passed over in silence.
 */
#include "files/side_files_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace files::posix {

namespace {

// Longer than any save could take.
constexpr std::time_t kLeftoverAgeSeconds = 60 * 60;
constexpr std::size_t kRandomLength = 6;  // mkostemp's XXXXXX

std::string Prefix(std::string_view base) { return "." + std::string(base) + "."; }

// The prefix and then exactly the characters mkostemp fills in.
bool IsReplacementName(std::string_view name, std::string_view prefix) {
  // The exact length keeps out the kept copies of the same base: after the shared prefix they have
  // "old." and six characters, ten in all.
  if (name.size() != prefix.size() + kRandomLength || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  return std::all_of(
      name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      });
}

}  // namespace

std::string ReplacementPattern(std::string_view base) {
  return Prefix(base) + std::string(kRandomLength, 'X');
}

std::string KeptCopyPattern(std::string_view base) {
  return Prefix(base) + "old." + std::string(kRandomLength, 'X');
}

void RemoveLeftovers(const std::string& directory, std::string_view base, std::time_t now) {
  struct Closer {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  const std::unique_ptr<DIR, Closer> dir(::opendir(directory.c_str()));
  if (!dir) return;
  const std::string prefix = Prefix(base);
  // This descriptor belongs to the directory stream and is closed with it, so it must not be
  // closed separately.
  const int fd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsReplacementName(entry->d_name, prefix)) continue;
    struct stat st {};
    // Without following links, a symbolic link is described as itself and then fails the
    // regular-file test.
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
    // A file changed 3599 seconds ago stays and one changed 3600 seconds ago goes; a time in the
    // future gives a negative age and stays too.
    if (now - st.st_mtime < kLeftoverAgeSeconds) continue;
    ::unlinkat(fd, entry->d_name, 0);
  }
}

}  // namespace files::posix
