#include "app/backend.h"

#include <stdexcept>

namespace app {

void RequireEditControl(const FormDescription& form, std::size_t control) {
  if (control >= form.controls.size() || form.controls[control].kind != ControlKind::Edit) {
    throw std::logic_error("not an edit control");
  }
}

}  // namespace app
