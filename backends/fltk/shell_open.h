// Opening an Internet shortcut on a Linux desktop: its address goes to xdg-open.
#pragma once

#include <functional>
#include <string_view>

namespace backends {

// What is told, from the toolkit's loop, where no program opened the address (code page 1252).
using AddressNotOpened = std::function<void(std::string_view address)>;

// Reads the shortcut file and hands its http, https or mailto address to xdg-open, without a
// shell and without waiting for it. Where xdg-open is missing or fails (no program for the
// address), `notOpened` is told once it has ended. A shortcut without such an address is left
// alone, silently, as one that no program should open.
void OpenInternetShortcut(std::string_view path, AddressNotOpened notOpened);

}  // namespace backends
