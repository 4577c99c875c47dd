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
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  backend_->MessageBox(text, title_, box::kIconError);
}

void ShowMessage(std::string_view text) {
  Application.backend().ShowMessage(Application.Title(), text);
}

}  // namespace app
