// Windows Internet shortcut files (.url): an INI file whose [InternetShortcut] section names
// the address in its URL= line. Systems without the Windows shell open the address instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace backends {

// A shortcut file is a few hundred bytes. No more than this is read of one, so that a huge
// (or sparse) file of the name costs no memory; a larger file is no shortcut.
inline constexpr std::size_t kMaxShortcutBytes = 64 * 1024;

// The URL= value of the [InternetShortcut] section of the file at `path` (section and key
// names compared without regard to case, lines ending in CR LF or LF); none if the file
// cannot be read or is larger than kMaxShortcutBytes, or if the section or the key is missing.
std::optional<std::string> ShortcutFileUrl(const std::string& path);

// Whether the address may be handed on: a web or mail address without a control character,
// and no mail address that asks for a file to be attached (attach=, attachment=).
bool IsOpenableUrl(std::string_view url);

}  // namespace backends
