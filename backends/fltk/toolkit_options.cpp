#include "backends/fltk/toolkit_options.h"

#include <FL/Fl.H>

#include <cstdlib>
#include <optional>
#include <string>

namespace backends {

namespace {

// A file, not a folder: nothing can be made below it, not even by root.
constexpr char kHomeWithoutRoom[] = "/dev/null";

}  // namespace

void ReadToolkitOptionsLeavingNoFile() {
  const char* home = std::getenv("HOME");
  const std::optional<std::string> saved = home ? std::optional<std::string>(home) : std::nullopt;
  // Should HOME not be set aside, the toolkit reads its options later as it always did, and
  // the only loss is the file it leaves.
  if (::setenv("HOME", kHomeWithoutRoom, 1) != 0) return;
  Fl::option(Fl::OPTION_VISIBLE_FOCUS);  // the first ask reads them all, once
  if (saved) {
    ::setenv("HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

}  // namespace backends
