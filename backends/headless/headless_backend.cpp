#include "backends/headless/headless_backend.h"

#include <algorithm>

#include "app/dialog_flags.h"

namespace backends {

void HeadlessBackend::CreateMainWindow(const FormDescription&, FormEvents& events) {
  events_ = &events;
}

void HeadlessBackend::Show() { events_->OnShow(); }

void HeadlessBackend::Click(std::size_t control) { events_->OnClick(control); }

// There is no loop to run: showing the window is all that happens until a test clicks.
int HeadlessBackend::Run() {
  Show();
  return 0;
}

void HeadlessBackend::ShowMessage(std::string_view text, std::string_view caption) {
  dialogs.push_back({Dialog::Kind::Message, std::string(text), std::string(caption), 0});
}

int HeadlessBackend::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  dialogs.push_back({Dialog::Kind::Box, std::string(text), std::string(caption), flags});
  if (answers.empty()) return box::kIdCancel;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

// Setting the text puts the caret at its start, as a Windows edit control does.
void HeadlessBackend::SetEditText(std::size_t control, std::string_view text) {
  EditState& edit = edits_[control];
  edit.text = text;
  edit.selStart = 0;
}

void HeadlessBackend::SetEditSelStart(std::size_t control, int position) {
  EditState& edit = edits_[control];
  edit.selStart = std::clamp(position, 0, static_cast<int>(edit.text.size()));
}

}  // namespace backends
