// Each failing step of the file layer in the platform's German words; the one place where a
// kind of failure becomes a text.
#include "files/files.h"
#include "messages/messages.h"

namespace files {

namespace {

std::string WithPath(std::string_view pattern, std::string_view path) {
  std::string text(pattern);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

std::string FileError::Message() const {
  switch (kind) {
    case Kind::Open:
      return WithPath(msg::kCannotOpen, path);
    case Kind::Create:
    case Kind::Replace:
      return WithPath(msg::kCannotCreate, path);
    case Kind::Write:
    case Kind::Flush:
      break;
  }
  return std::string(msg::kWriteError);
}

}  // namespace files
