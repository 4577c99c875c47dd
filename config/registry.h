// The string values of the Windows registry that the game's installs are found by, read through
// a seam that the tests fill with a fake. Other systems have no registry: there it holds none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace config {

class Registry {
 public:
  enum class Root { LocalMachine, CurrentUser };
  // The value's string, in the system's code page; none where the key or the value is missing,
  // is no string, or is empty. Keys are read in the 32-bit view, as the installers write them.
  virtual std::optional<std::string> String(Root root, std::string_view key,
                                            std::string_view value) const = 0;

 protected:
  ~Registry() = default;
};

// The registry the places are found through: the system's, or the one a test put in.
const Registry& CurrentRegistry();

// Puts a registry in the system's place, until it is called again with null (for the tests).
void ReplaceRegistry(const Registry* registry);

}  // namespace config
