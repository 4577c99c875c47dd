// What the form says, in the platform's German words, for what the layers below it report.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "files/files.h"
#include "name/name_rules.h"

namespace ui {

// The failed step of the file layer, without the closing full stop the error box adds.
std::string FileErrorText(const files::FileError& error);

// Why the name `text` is not saved; a refusal for a character names the first one it refuses.
std::string RefusalText(std::string_view text, const name::Breach& breach);

// A failure that nothing on its way put into words. The standard library's own texts are
// English and name its internals ("std::bad_alloc", "basic_string::_M_create"), so the user
// reads what it means for them.
std::string_view FailureText(const std::exception& error);

}  // namespace ui
