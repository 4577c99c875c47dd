#include "ui/wording.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "messages/messages.h"
#include "text/path_text.h"

namespace ui {

namespace {

// The pattern with its first %s replaced by the first value, the next by the next, and so on.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text(pattern);
  std::size_t at = 0;
  for (const std::string_view value : values) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    at += value.size();  // the next is looked for after the value, which may hold a %s itself
  }
  return text;
}

std::string Filled(std::string_view pattern, std::string_view value) {
  return Filled(pattern, {value});
}

// A count in digits, the thousands apart by a dot as German writes them: 16.384.
std::string Figure(std::size_t count) {
  const std::string digits = std::to_string(count);
  std::string figure;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) figure += '.';
    figure += digits[i];
  }
  return figure;
}

// The five bytes code page 1252 leaves undefined; Windows maps them to C1 control characters.
bool IsUndefinedInCp1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// A character as the object of "Der Name enthält …": shown where the player can see it, in
// words where it shows as nothing or looks like the blank that a name may hold, and as the
// refusal's list names it where it is one of the list's.
std::string CharacterInWords(char c) {
  const auto byte = static_cast<unsigned char>(c);
  switch (byte) {
    case '"':
      return std::string(msg::kDoubleQuote);
    case '\\':
      return std::string(msg::kBackslash);
    case ';':
      return std::string(msg::kSemicolon);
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

// A list of names shows this many, and says how many more there are, so that a box of
// thousands fits on the screen (ten names of the longest shown take some ten lines).
constexpr std::size_t kMostNamesShown = 10;
// A longer name is cut to this many characters, the last of them "…": a folder's name may be
// some hundred characters long.
constexpr std::size_t kLongestNameShown = 40;

// The folder's name as the program's text, cut where it is too long to list.
std::string NameShown(std::string_view name) {
  std::string shown = text::PathAsText(name);
  if (shown.size() > kLongestNameShown) {
    shown.resize(kLongestNameShown - 1);
    shown += "…";
  }
  return shown;
}

// The names as a German list: "a", "a und b", "a, b und c", and past the first few "a, b, …, j
// und 12 weitere". The folders' names are shown as the program's text.
std::string ListText(const std::vector<std::string>& names) {
  const std::size_t shown = names.size() > kMostNamesShown ? kMostNamesShown : names.size();
  const bool more = shown < names.size();
  std::string text;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += i + 1 == shown && !more ? msg::kAnd : std::string_view(", ");
    text += NameShown(names[i]);
  }
  if (more) {
    text += msg::kAnd;
    text += Filled(msg::kMoreNames, Figure(names.size() - shown));
  }
  return text;
}

// The paths as a list of lines, each after a line break: the paths are long, and a list of them
// in one line runs wider than the screen. Past the first few, a line says how many more.
std::string ListLines(const std::vector<std::string>& paths) {
  const std::size_t shown = std::min(paths.size(), kMostNamesShown);
  std::string lines;
  for (std::size_t i = 0; i < shown; ++i) {
    lines += '\n';
    lines += Filled(msg::kListItem, text::PathAsText(paths[i]));
  }
  if (shown < paths.size()) {
    lines += '\n';
    lines += Filled(msg::kListItem, Filled(msg::kMoreNames, Figure(paths.size() - shown)));
  }
  return lines;
}

// The message, and below it the line of the pattern with the names as a list, where there
// are any.
std::string WithListLine(std::string_view message, std::string_view pattern,
                         const std::vector<std::string>& names) {
  std::string text(message);
  if (names.empty()) return text;
  text += '\n';
  text += Filled(pattern, ListText(names));
  return text;
}

}  // namespace

std::string FileErrorText(const files::FileError& error) {
  using Kind = files::FileError::Kind;
  switch (error.kind) {
    case Kind::Open:
      return Filled(msg::kCannotOpen, text::PathAsText(error.path));
    case Kind::Create:
    case Kind::Confirm:  // the file's place was not the save's to take: nothing was made there
    case Kind::Replace: {
      std::string text = Filled(msg::kCannotCreate, text::PathAsText(error.path));
      // The words above are what the platform always said; they would make the player look
      // for a file that is missing.
      if (error.writeProtected) {
        text += ". ";
        text += msg::kWriteProtected;
      }
      return text;
    }
    case Kind::Held:
      return Filled(msg::kHeldByAnotherProgram, text::PathAsText(error.path));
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

std::string InfoText(const std::vector<std::string>& fullPaths, const name::NameStyle& style) {
  std::string text(msg::kInfoText);
  if (fullPaths.empty()) return text;
  text += "\n\n";
  if (fullPaths.size() == 1) {
    text += msg::kInfoFile;
    text += text::PathAsText(fullPaths.front());
  } else {
    text += msg::kInfoFiles;
    text += ListLines(fullPaths);
  }
  text += '\n';
  text += style.escape == name::kCaretStyle.escape ? msg::kInfoCaretCodes : msg::kInfoEscCodes;
  return text;
}

std::string CommandBufferQuestion(std::size_t size, std::size_t largest) {
  return Filled(msg::kCommandBufferQuestion, {Figure(size), Figure(largest)});
}

std::string NameSetAtStartQuestion(const config::StartupName& startup) {
  const std::string path = text::PathAsText(startup.path);
  if (!startup.setting) return Filled(msg::kUnreadAutoexecQuestion, path);
  return Filled(msg::kNameSetAtStartQuestion,
                {path, std::to_string(startup.setting->line), startup.setting->value});
}

std::string ModsQuestionText(const std::vector<std::string>& mods, std::string_view mainFolder) {
  return Filled(mods.size() == 1 ? msg::kOneModQuestion : msg::kModsQuestion,
                {ListText(mods), text::PathAsText(mainFolder)});
}

std::string DropAfterNulText(const std::optional<std::string>& path) {
  return Filled(msg::kDropAfterNulQuestion,
                path ? text::PathAsText(*path) : std::string(msg::kConfigFileName));
}

std::string SavedText(const std::vector<std::string>& folders) {
  return WithListLine(msg::kNameSaved, msg::kSavedInFolders, folders);
}

std::string NoConfigFileText(const std::vector<std::string>& folders) {
  std::string text(msg::kNoConfigFile);
  if (folders.empty()) return text;
  text += '\n';
  text += msg::kAlsoLookedIn;
  text += ListLines(folders);
  text += "\n\n";
  text += msg::kNoConfigFileAdvice;
  return text;
}

std::string AddressNotOpenedText(std::string_view address) {
  return Filled(msg::kAddressNotOpened, address);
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
