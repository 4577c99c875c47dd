#include "app/application.h"

#include "app/dialog_flags.h"

namespace app {

TApplication Application;

// A new backend (each test brings its own): nothing of the last one's preview stays.
void TApplication::Initialize(Backend& backend) {
  preview_.reset();
  backend_ = &backend;
}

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
  MessageBox(text, title_, box::kIconError);
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  BeforeDialog();
  return backend_->MessageBox(text, caption, flags);
}

void TApplication::ShowMessage(std::string_view text) {
  BeforeDialog();
  backend_->ShowMessage(text, title_);
}

void TApplication::ShowCurrentName(std::string_view label, std::string_view name) {
  if (preview_) preview_->SetCurrentName(label, name);
}

void TApplication::BeforeDialog() {
  if (preview_) preview_->BeforeDialog();
}

void ShowMessage(std::string_view text) { Application.ShowMessage(text); }

}  // namespace app
