#include "app/program.h"

#include "app/dialog_flags.h"

namespace app {

void Program::SetTitle(std::string_view title) {
  title_ = title;
  backend_.SetTitle(title_);
}

void Program::CreateMainWindow(const FormDescription& form, FormEvents& events) {
  preview_.emplace(backend_, form.preview);
  backend_.CreateMainWindow(form, events, *preview_);
}

void Program::ShowError(std::string_view message) {
  std::string text(message);
  // The platform's rule for its error box, kept as it is rather than as it might read best:
  // it compares the last byte with '.', not with the marks that end a sentence. So '!', ')' or
  // a blank keep their end, while a '?' (and a letter or a digit) gains a full stop: "...?."
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBox(text, title_, box::kIconError);
}

int Program::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  BeforeDialog();
  return backend_.MessageBox(text, caption, flags);
}

void Program::ShowMessage(std::string_view text) {
  BeforeDialog();
  backend_.ShowMessage(text, title_);
}

void Program::ShowCurrentName(std::string_view label, std::string_view name,
                              std::string_view hint) {
  if (preview_) preview_->SetCurrentName(label, name, hint);
}

std::optional<std::string> Program::CurrentName() const {
  if (!preview_) return std::nullopt;
  const std::optional<PreviewTiming::CurrentName> current = preview_->GivenCurrentName();
  if (!current) return std::nullopt;
  return std::string(current->name);
}

void Program::BeforeDialog() {
  if (preview_) preview_->BeforeDialog();
}

}  // namespace app
