// The program's modal dialogs: the plain message and the message box with the Windows flags
// (app/dialog_flags.h). Our own small window rather than fl_choice, so that caption,
// icon, button order and the default button are exactly as asked for.
#pragma once

#include <string_view>

namespace backends {

// Shows the dialog and waits for its answer; texts are code page 1252. Returns box::kIdOk,
// box::kIdYes or box::kIdNo. Escape and the window's close box answer No (OK where there is
// only OK).
int RunMessageDialog(std::string_view text, std::string_view caption, unsigned flags,
                     bool withIcon);

}  // namespace backends
