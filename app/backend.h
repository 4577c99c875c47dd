// One backend per system (Win32, FLTK) and a headless one for tests. A backend makes the
// window, shows dialogs and reports events; all behaviour stays in the form's handlers and,
// for the preview of the name, in app::PreviewTiming, whose timer and window it runs.
//
// Strings crossing this interface are bytes in code page 1252; a backend whose toolkit
// speaks another encoding converts at its own edge.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/preview_timing.h"
#include "name/name_style.h"

namespace app {

// The byte that starts a colour code in an edit field until the form sets its game's: the
// game's early releases'.
inline constexpr char kInitialColourEscape = name::kEscStyle.escape;

class Backend : public PreviewDisplay {
 public:
  virtual ~Backend() = default;

  // The application's title names the program in the task bar.
  virtual void SetTitle(std::string_view title) = 0;

  // Creates the main window from its description (not yet shown). The form's events go to
  // `events`; what the preview's timing needs to hear of goes to `timing`.
  virtual void CreateMainWindow(const FormDescription& form, FormEvents& events,
                                PreviewTiming& timing) = 0;

  // Shows the main window centred on the screen, raises OnShow, and runs the message loop
  // until Terminate() or until the main window is closed. Returns the process exit code.
  virtual int Run() = 0;
  virtual void Terminate() = 0;
  virtual void CloseMainWindow() = 0;

  // Both dialogs take the text first, then the caption (then the flags), as MessageBoxA does.
  // The plain message: modal, no icon, word-wrapped text, one "OK" button.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // The system message box; flags and answer as in app/dialog_flags.h.
  virtual int MessageBox(std::string_view text, std::string_view caption, unsigned flags) = 0;

  // Hands a file to the system to open with its default action. The Windows shell says itself
  // when it cannot; where the system says nothing, the backend reports FormEvents::
  // OnAddressNotOpened once it knows that no program opened the file's address.
  virtual void ShellOpen(std::string_view path) = 0;

  // The edit control with this index in FormDescription::controls; the caret counts bytes from
  // the start of the text. On any other index each throws NotAnEditControl and changes nothing.
  virtual std::string EditText(std::size_t control) = 0;
  virtual void SetEditText(std::size_t control, std::string_view text) = 0;
  virtual int EditSelStart(std::size_t control) = 0;
  virtual void SetEditSelStart(std::size_t control, int position) = 0;

  // The byte that starts a colour code in the edit's text, for the drawing of its codes (the
  // swatches in the field, the name preview). Until set, kInitialColourEscape.
  virtual void SetEditColourEscape(std::size_t control, char escape) = 0;
};

// What the edit calls throw on an index that is no edit control's. A class of its own, as the
// Windows build's library errors are (backends/win32/library_errors.cpp): std::logic_error's
// copy-on-write string would drag two string implementations into the Windows program, 86 KB.
class NotAnEditControl final : public std::exception {
 public:
  const char* what() const noexcept override { return "not an edit control"; }
};

// The edit calls' contract, for the backends to keep: throws NotAnEditControl unless
// `control` is the index of an edit control of the form.
void RequireEditControl(const FormDescription& form, std::size_t control);

}  // namespace app
