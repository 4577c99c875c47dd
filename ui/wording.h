// What the form says, in the platform's German words, for what the layers below it report.
// The paths and the command line's words they name come in the system's bytes, and are
// shown as the program's text (text/path_text.h).
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game/game_folder.h"
#include "config/lines/startup_name.h"
#include "files/files.h"
#include "name/name_rules.h"
#include "name/name_style.h"

namespace ui {

// The failed step of the file layer, without the closing full stop the error box adds.
std::string FileErrorText(const files::FileError& error);

// Why the name `text` is not saved; a refusal for a character names the first one it refuses.
std::string RefusalText(std::string_view text, const name::Breach& breach);

// A failure that nothing on its way put into words. The standard library's own texts are
// English and name its internals ("std::bad_alloc", "basic_string::_M_create"), so the user
// reads what it means for them.
std::string_view FailureText(const std::exception& error);

// The Info box's text, followed by the files a save writes (their full paths: the one, or a list
// of them a line each, the first few and then how many more) and the colour code of the name,
// when there are such files.
std::string InfoText(const std::vector<std::string>& fullPaths, const name::NameStyle& style);

// The question whether the name goes into the mods' files too: the mods by their folders'
// names (the first few, each cut where it is long, then how many more), and the folder of the
// main file.
std::string ModsQuestionText(const std::vector<std::string>& mods, std::string_view mainFolder);

// The question whether the file may lose what follows its NUL: of the file at `path` where the
// save writes several files, of the one file otherwise.
std::string DropAfterNulText(const std::optional<std::string>& path);

// What a save says when it is done: that the name is saved, followed by the folders of the
// files it was saved in where the save went into several (empty: it went into one).
std::string SavedText(const std::vector<std::string>& folders);

// The question before a save that makes the file larger than the game runs: `size` bytes,
// of which it runs at most `largest`.
std::string CommandBufferQuestion(std::size_t size, std::size_t largest);

// The question before a save where an autoexec.cfg sets the name again at the game's start,
// or is not read for the link it lies behind.
std::string NameSetAtStartQuestion(const config::StartupName& startup);

// The message that no file was found, with the other folders looked in under it (as
// config::FoldersLookedIn gives them, a line each) and what the player can do, where there are
// any.
std::string NoConfigFileText(const std::vector<std::string>& folders);

// What is said where no program opened a shortcut's address (code page 1252).
std::string AddressNotOpenedText(std::string_view address);

// Why the command line is refused: an option not known, or the folder it names (as it was
// given) that is not the start folder.
std::string UnknownOptionText(std::string_view option);
std::string StartFolderErrorText(const config::StartFolderError& error, std::string_view folder);

}  // namespace ui
