#include "backends/headless/headless_backend.h"

#include <algorithm>

#include "app/dialog_flags.h"

namespace backends {

void HeadlessBackend::CreateMainWindow(const app::FormDescription& form, app::FormEvents& events,
                                       app::PreviewTiming& timing) {
  form_ = &form;
  events_ = &events;
  timing_ = &timing;
}

// The field takes the keyboard focus as the window shows, as it does in the real backends.
void HeadlessBackend::Show() {
  timing_->FieldFocusChanged(true);
  events_->OnShow();
}

void HeadlessBackend::Click(std::size_t control) { events_->OnClick(control); }

// Reported at once: a test has no loop for the report to come from later.
void HeadlessBackend::ShellOpen(std::string_view path) {
  opened.emplace_back(path);
  if (nothingOpens) events_->OnAddressNotOpened(path);
}

void HeadlessBackend::MovePointer(std::optional<std::size_t> control) {
  timing_->PointerMoved(control);
}

void HeadlessBackend::FocusField(bool focused) { timing_->FieldFocusChanged(focused); }

void HeadlessBackend::MoveWindow() { timing_->WindowMoved(); }

bool HeadlessBackend::EndTimer() {
  if (!preview.timer) return false;
  preview.timer.reset();
  timing_->TimerEnded();
  return true;
}

// There is no loop to run: showing the window is all that happens until a test clicks.
int HeadlessBackend::Run() {
  Show();
  return 0;
}

void HeadlessBackend::CloseMainWindow() {
  closed = true;
  timing_->WindowClosed();
}

void HeadlessBackend::ShowMessage(std::string_view text, std::string_view caption) {
  dialogs.push_back(
      {Dialog::Kind::Message, std::string(text), std::string(caption), 0, preview.shown});
}

int HeadlessBackend::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  dialogs.push_back(
      {Dialog::Kind::Box, std::string(text), std::string(caption), flags, preview.shown});
  if (answers.empty()) return box::kIdCancel;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

HeadlessBackend::EditState& HeadlessBackend::Edit(std::size_t control) {
  app::RequireEditControl(*form_, control);
  return edits_[control];
}

std::string HeadlessBackend::EditText(std::size_t control) { return Edit(control).text; }

// Setting the text puts the caret at its start, as a Windows edit control does.
void HeadlessBackend::SetEditText(std::size_t control, std::string_view text) {
  EditState& edit = Edit(control);
  edit.text = text;
  edit.selStart = 0;
  if (control == form_->preview.edit) timing_->NameChanged(edit.text.empty());
}

int HeadlessBackend::EditSelStart(std::size_t control) { return Edit(control).selStart; }

void HeadlessBackend::SetEditSelStart(std::size_t control, int position) {
  EditState& edit = Edit(control);
  edit.selStart = std::clamp(position, 0, static_cast<int>(edit.text.size()));
}

void HeadlessBackend::SetEditColourEscape(std::size_t control, char escape) {
  Edit(control).escape = escape;
}

char HeadlessBackend::EditColourEscape(std::size_t control) { return Edit(control).escape; }

void HeadlessBackend::StartPreviewTimer(int milliseconds) {
  preview.timer = milliseconds;
  ++preview.timerStarts;
}

void HeadlessBackend::ShowPreview() {
  preview.shown = true;
  DrawPreview();
}

void HeadlessBackend::RedrawPreview() { DrawPreview(); }

// As the windowed backends draw it: the name the game has now, labelled, or the field's.
void HeadlessBackend::DrawPreview() {
  ++preview.draws;
  if (const auto current = timing_->ShownCurrentName()) {
    preview.label = current->label;
    preview.name = current->name;
  } else {
    preview.label.clear();
    preview.name = Edit(form_->preview.edit).text;
  }
}

}  // namespace backends
