#include "backends/headless/headless_backend.h"

#include <algorithm>

#include "app/dialog_flags.h"
#include "name/name_style.h"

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

// A step of the caret is a character, from the caret, the anchor staying with Shift; the
// rule finishes it.
void HeadlessBackend::PressKey(std::size_t control, Key key) {
  if (key == Key::Return || key == Key::F2) {
    events_->OnFieldKey(control, key == Key::Return ? app::FieldKey::Return : app::FieldKey::F2);
    return;
  }
  EditState& edit = Edit(control);
  const name::Cp1252FieldText text(edit.text);
  const name::NameStyle& style = name::StyleOfEscape(edit.escape);
  const name::FieldSelection& now = edit.selection;
  if (key == Key::Backspace || key == Key::Delete) {
    const name::FieldRange erased = name::Erased(
        text, {now.anchor, now.caret},
        key == Key::Backspace ? name::Erasing::Backward : name::Erasing::Forward, style);
    Replace(control, erased, {});
    return;
  }
  const bool toStart = key == Key::Left || key == Key::ShiftLeft;
  const bool extend = key == Key::ShiftLeft || key == Key::ShiftRight;
  std::size_t caret = now.caret;
  if (toStart && caret > 0) --caret;
  if (!toStart && caret < edit.text.size()) ++caret;
  edit.selection = name::AfterMove(text, {extend ? now.anchor : caret, caret},
                                   toStart ? name::Toward::Start : name::Toward::End, style);
}

void HeadlessBackend::Select(std::size_t control, name::FieldSelection selection) {
  EditState& edit = Edit(control);
  const std::size_t size = edit.text.size();
  selection = {std::min(selection.anchor, size), std::min(selection.caret, size)};
  edit.selection = name::WholeCodes(name::Cp1252FieldText(edit.text), selection,
                                    name::StyleOfEscape(edit.escape));
}

void HeadlessBackend::Type(std::size_t control, std::string_view text) {
  const name::FieldSelection& now = Edit(control).selection;
  Replace(control, {std::min(now.anchor, now.caret), std::max(now.anchor, now.caret)}, text);
}

name::FieldSelection HeadlessBackend::EditSelection(std::size_t control) {
  return Edit(control).selection;
}

// As a field replaces a stretch: the caret after what came in, nothing selected.
void HeadlessBackend::Replace(std::size_t control, name::FieldRange range, std::string_view text) {
  EditState& edit = Edit(control);
  if (range.begin == range.end && text.empty()) return;
  edit.text.replace(range.begin, range.end - range.begin, text);
  const std::size_t caret = range.begin + text.size();
  edit.selection = {caret, caret};
  if (control == form_->preview.edit) timing_->NameChanged(edit.text.empty());
}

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
  edit.selection = {0, 0};
  if (control == form_->preview.edit) timing_->NameChanged(edit.text.empty());
}

int HeadlessBackend::EditSelStart(std::size_t control) {
  const name::FieldSelection& selection = Edit(control).selection;
  return static_cast<int>(std::min(selection.anchor, selection.caret));
}

void HeadlessBackend::SetEditSelStart(std::size_t control, int position) {
  EditState& edit = Edit(control);
  const auto at =
      static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(edit.text.size())));
  edit.selection = {at, at};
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
    preview.hint = current->hint;
  } else {
    preview.label.clear();
    preview.hint.clear();
    preview.name = Edit(form_->preview.edit).text;
  }
}

}  // namespace backends
