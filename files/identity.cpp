#include "files/identity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "os/traits.h"

namespace files {

namespace {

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
bool CopyAttributes(os::Handle from, os::Handle to) {
  const os::Result<std::string> oldList = os::calls.attributeNames(from);
  const os::Result<std::string> newList = os::calls.attributeNames(to);
  if (!oldList || !newList) return false;
  const std::vector<std::string> oldNames = SplitNames(*oldList);
  for (const std::string& name : SplitNames(*newList)) {
    if (std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end()) continue;
    if (!os::calls.removeAttribute(to, name.c_str())) return false;
  }
  for (const std::string& name : oldNames) {
    const os::Result<std::string> value = os::calls.attribute(from, name.c_str());
    if (!value || !os::calls.setAttribute(to, name.c_str(), *value)) return false;
  }
  return true;
}

}  // namespace

bool TakeIdentity(os::Handle file, os::Handle from, const os::FileInfo& old) {
  if (!os::kSystem.filesHaveOwners) return true;  // the attributes it was made with are all
  const os::Result<os::FileInfo> now = os::calls.infoOf(file);
  if (!now) return false;
  // The owner first: changing it clears the set-user-ID and set-group-ID bits.
  if ((now->owner != old.owner || now->group != old.group) &&
      !os::calls.setOwner(file, old.owner, old.group)) {
    return false;
  }
  // Set where the umask took some away, or the old file has set-ID or sticky bits (which the
  // creation does not give; and a change of owner would have cleared them).
  if (now->mode != old.mode && !os::calls.setMode(file, old.mode)) return false;
  // Last, since an access ACL sets the group bits of the mode to its mask, as on the old file.
  return CopyAttributes(from, file);
}

}  // namespace files
