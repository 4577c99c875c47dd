#include "app/backend.h"

namespace app {

// The form's indices are constants: a wrong one is a mistake in the program, which the form's
// guard shows rather than let the call read or change another control.
void RequireEditControl(const FormDescription& form, std::size_t control) {
  if (control >= form.controls.size() || form.controls[control].kind != ControlKind::Edit) {
    throw NotAnEditControl();
  }
}

}  // namespace app
