#include "app/application.h"

#include "app/dialog_flags.h"

namespace app {

TApplication Application;

void TApplication::SetTitle(std::string_view title) {
  title_ = title;
  backend_->SetTitle(title_);
}

void TApplication::ShowError(std::string_view message) {
  std::string text(message);
  // The platform's rule for its error box, kept as it is rather than as it might read best:
  // it compares the last byte with '.', not with the marks that end a sentence. So '!', ')' or
  // a blank keep their end, while a '?' (and a letter or a digit) gains a full stop: "...?."
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  backend_->MessageBox(text, title_, box::kIconError);
}

void ShowMessage(std::string_view text) {
  Application.backend().ShowMessage(text, Application.Title());
}

}  // namespace app
