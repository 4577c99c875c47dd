#include "ui/wording.h"

#include <new>

#include "messages/messages.h"
#include "text/path_text.h"

namespace ui {

namespace {

// The pattern with its %s replaced by the value.
std::string Filled(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// The five bytes code page 1252 leaves undefined; Windows maps them to C1 control characters.
bool IsUndefinedInCp1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// A character as the object of "Der Name enthält …": shown where the player can see it, in
// words where it shows as nothing or looks like the blank that a name may hold.
std::string CharacterInWords(char c) {
  const auto byte = static_cast<unsigned char>(c);
  switch (byte) {
    case '\r':
    case '\n':
      return std::string(msg::kLineBreak);
    case '\t':
      return std::string(msg::kTabCharacter);
    case 0x1B:
      return std::string(msg::kEscapeCharacter);
    case 0xA0:
      return std::string(msg::kNoBreakSpace);
    case 0xAD:
      return std::string(msg::kSoftHyphen);
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F || IsUndefinedInCp1252(byte)) {
    return std::string(msg::kControlCharacter);
  }
  return Filled(msg::kCharacterShown, std::string_view(&c, 1));
}

}  // namespace

std::string FileErrorText(const files::FileError& error) {
  using Kind = files::FileError::Kind;
  switch (error.kind) {
    case Kind::Open:
      return Filled(msg::kCannotOpen, text::PathAsText(error.path));
    case Kind::Create:
    case Kind::Confirm:  // the file's place was not the save's to take: nothing was made there
    case Kind::Replace:
      return Filled(msg::kCannotCreate, text::PathAsText(error.path));
    case Kind::Write:
    case Kind::Flush:
      break;
  }
  return std::string(msg::kWriteError);
}

std::string RefusalText(std::string_view text, const name::Breach& breach) {
  switch (breach.rule) {
    case name::BrokenRule::Empty:
      return std::string(msg::kEnterNameFirst);
    case name::BrokenRule::UnsafeByte:
      return Filled(msg::kNameRefused, CharacterInWords(text.at(breach.at)));
    case name::BrokenRule::TooLong:
      return Filled(msg::kNameTooLong, std::to_string(name::kMaxNameBytes));
    case name::BrokenRule::OutsideStyle:
      break;
  }
  return Filled(msg::kNameNotPlainAscii, CharacterInWords(text.at(breach.at)));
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
  text += text::PathAsText(*fullPath);
  text += '\n';
  text += style.escape == name::kCaretStyle.escape ? msg::kInfoCaretCodes : msg::kInfoEscCodes;
  return text;
}

std::string NoConfigFileText(const std::vector<std::string>& homes) {
  std::string text(msg::kNoConfigFile);
  if (homes.empty()) return text;
  std::string places;
  for (std::size_t i = 0; i < homes.size(); ++i) {
    if (i > 0) places += i + 1 == homes.size() ? msg::kAnd : std::string_view(", ");
    places += text::PathAsText(homes[i]);
  }
  text += '\n';
  text += Filled(msg::kAlsoLookedIn, places);
  return text;
}

std::string UnknownOptionText(std::string_view option) {
  return Filled(msg::kUnknownOption, text::PathAsText(option));
}

std::string StartFolderErrorText(const config::StartFolderError& error, std::string_view folder) {
  using Kind = config::StartFolderError::Kind;
  const std::string shown = text::PathAsText(folder);
  switch (error.kind) {
    case Kind::Missing:
      return Filled(msg::kFolderMissing, shown);
    case Kind::NotAFolder:
      return Filled(msg::kNotAFolder, shown);
    case Kind::NotEntered:
      break;
  }
  return Filled(msg::kFolderNotEntered, shown);
}

}  // namespace ui
