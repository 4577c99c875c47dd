// What the form says, in the platform's German words, for what the layers below it report.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "config/game_folder.h"
#include "files/files.h"
#include "name/name_rules.h"
#include "name/name_style.h"

namespace ui {

// The pattern with its %s replaced by the path (or whatever else it names).
std::string WithPath(std::string_view pattern, std::string_view path);

// The failed step of the file layer, without the closing full stop the error box adds.
std::string FileErrorText(const files::FileError& error);

// Why the name is not saved.
std::string_view RefusalText(name::BrokenRule rule);

// Why the folder given on the command line is not the start folder; `folder` as it was given.
std::string StartFolderErrorText(const config::StartFolderError& error, std::string_view folder);

// The Info box's text, followed by the file a save writes (its full path) and the colour code
// of the name, when there is such a file.
std::string InfoText(const std::optional<std::string>& fullPath, const name::NameStyle& style);

// A failure that nothing on its way put into words. The standard library's own texts are
// English and name its internals ("std::bad_alloc", "basic_string::_M_create"), so the user
// reads what it means for them.
std::string_view FailureText(const std::exception& error);

}  // namespace ui
