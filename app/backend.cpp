#include "app/backend.h"

namespace app {

void RequireEditControl(const FormDescription& form, std::size_t control) {
  if (control >= form.controls.size() || form.controls[control].kind != ControlKind::Edit) {
    throw NotAnEditControl();
  }
}

}  // namespace app
