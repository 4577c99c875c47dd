// Windows Internet shortcut files (.url): an INI file whose [InternetShortcut] section names
// the address in its URL= line. Systems without the Windows shell open the address instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backends {

// The URL= value of the [InternetShortcut] section (section and key names compared without
// regard to case, lines ending in CR LF or LF); none if the section or the key is missing.
std::optional<std::string> ShortcutUrl(std::string_view fileBytes);

// Only web and mail addresses are handed on: a shortcut could otherwise name a local file or
// a program (file:, or a scheme some other program registered) to be run without asking.
bool IsOpenableUrl(std::string_view url);

}  // namespace backends
