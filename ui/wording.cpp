#include "ui/wording.h"

#include <new>

#include "messages/messages.h"

namespace ui {

namespace {

std::string WithPath(std::string_view pattern, std::string_view path) {
  std::string text(pattern);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

std::string FileErrorText(const files::FileError& error) {
  using Kind = files::FileError::Kind;
  switch (error.kind) {
    case Kind::Open:
      return WithPath(msg::kCannotOpen, error.path);
    case Kind::Create:
    case Kind::Replace:
      return WithPath(msg::kCannotCreate, error.path);
    case Kind::Write:
    case Kind::Flush:
      break;
  }
  return std::string(msg::kWriteError);
}

std::string_view RefusalText(name::BrokenRule rule) {
  switch (rule) {
    case name::BrokenRule::Empty:
      return msg::kEnterNameFirst;
    case name::BrokenRule::UnsafeByte:
      return msg::kNameRefused;
    case name::BrokenRule::TooLong:
      return msg::kNameTooLong;
    case name::BrokenRule::OutsideStyle:
      break;
  }
  return msg::kNameNotPlainAscii;
}

std::string_view FailureText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return msg::kOutOfMemory;
  return msg::kUnknownError;
}

std::string InfoText(const std::optional<std::string>& fullPath, const name::NameStyle& style) {
  std::string text(msg::kInfoText);
  if (!fullPath) return text;
  text += "\n\n";
  text += msg::kInfoFile;
  text += *fullPath;
  text += '\n';
  text += style.escape == name::kCaretStyle.escape ? msg::kInfoCaretCodes : msg::kInfoEscCodes;
  return text;
}

std::string UnknownOptionText(std::string_view option) {
  return WithPath(msg::kUnknownOption, option);
}

std::string StartFolderErrorText(const config::StartFolderError& error, std::string_view folder) {
  using Kind = config::StartFolderError::Kind;
  switch (error.kind) {
    case Kind::Missing:
      return WithPath(msg::kFolderMissing, folder);
    case Kind::NotAFolder:
      return WithPath(msg::kNotAFolder, folder);
    case Kind::NotEntered:
      break;
  }
  return WithPath(msg::kFolderNotEntered, folder);
}

}  // namespace ui
