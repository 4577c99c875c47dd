// Opening an Internet shortcut on a Linux desktop: its address goes to xdg-open.
#pragma once

#include <string_view>

namespace backends {

// Reads the shortcut file and hands its http, https or mailto address to xdg-open, without a
// shell and without waiting for it. Anything else is left alone, silently: the program
// reports nothing about what the system does with a shortcut.
void OpenInternetShortcut(std::string_view path);

}  // namespace backends
