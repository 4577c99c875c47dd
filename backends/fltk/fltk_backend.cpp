#include "backends/fltk/fltk_backend.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "backends/fltk/cp1252_text.h"
#include "backends/fltk/flat_button.h"
#include "backends/fltk/fltk_font.h"
#include "backends/fltk/message_dialog.h"
#include "backends/fltk/pictures.h"
#include "backends/fltk/shell_open.h"
#include "backends/fltk/toolkit_options.h"
#include "name/name_style.h"
#include "text/cp1252_codec.h"

namespace backends {

namespace {

using app::ControlDescription;
using app::ControlKind;

// The main window's callback runs on Escape as well as on the window manager's close; only
// the close ends the program.
void OnMainWindowCallback(Fl_Widget* window, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  window->hide();
}

bool Contains(const app::Rect& r, int x, int y) {
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

}  // namespace

// The main window tells the preview's timing where the pointer is, and when the window moves
// or closes.
class FltkBackend::MainWindow final : public Fl_Double_Window {
 public:
  MainWindow(FltkBackend& backend, int w, int h) : Fl_Double_Window(w, h), backend_(backend) {}

  // A press or a release is not a move: clicking a colour button does not start the rest
  // again. (While a button is held, FLTK gives the moves to the button, not to its window.)
  int handle(int event) override {
    const int handled = Fl_Double_Window::handle(event);
    switch (event) {
      case FL_ENTER:
      case FL_MOVE:
      case FL_DRAG:
        backend_.timing_->PointerMoved(backend_.ControlAt(Fl::event_x(), Fl::event_y()));
        break;
      case FL_LEAVE:
        backend_.timing_->PointerMoved(std::nullopt);
        break;
      default:
        break;
    }
    return handled;
  }

  void resize(int x, int y, int w, int h) override {
    if (x != this->x() || y != this->y()) backend_.timing_->WindowMoved();
    Fl_Double_Window::resize(x, y, w, h);
  }

  void hide() override {
    backend_.timing_->WindowClosed();
    Fl_Double_Window::hide();
  }

 private:
  FltkBackend& backend_;
};

// Every window of the program, dialogs included, shows the program's icon.
FltkBackend::FltkBackend() {
  ReadToolkitOptionsLeavingNoFile();
  if (const std::unique_ptr<Fl_RGB_Image> icon = LoadProgramIcon())
    Fl_Window::default_icon(icon.get());
}

// The window goes first, while everything its widgets' last events may reach is still there.
FltkBackend::~FltkBackend() {
  Fl::remove_timeout(OnPreviewTimer, this);
  window_.reset();
}

void FltkBackend::SetTitle(std::string_view) {
  // The main window carries its own caption; FLTK has no application-wide title.
}

void FltkBackend::CreateMainWindow(const app::FormDescription& form, app::FormEvents& events,
                                   app::PreviewTiming& timing) {
  events_ = &events;
  form_ = &form;
  timing_ = &timing;
  window_ = std::make_unique<MainWindow>(*this, form.clientWidth, form.clientHeight);
  window_->copy_label(text::Cp1252ToUtf8(form.caption).c_str());
  window_->xclass("tagsmith");
  window_->size_range(form.clientWidth, form.clientHeight, form.clientWidth, form.clientHeight);
  window_->callback(OnMainWindowCallback);

  edits_.assign(form.controls.size(), nullptr);
  for (std::size_t index = 0; index < form.controls.size(); ++index) {
    const ControlDescription& control = form.controls[index];
    const app::Rect& r = control.rect;
    switch (control.kind) {
      case ControlKind::SpeedButton: {
        if (!control.visible) break;
        auto* button = new FlatButton(r.left, r.top, r.width, r.height,
                                      LoadPicture(control.picture, control.glyphs),
                                      text::Cp1252ToUtf8(control.caption), ToFltkFont(control.font),
                                      [this, index] { Click(index); });
        const app::Rect drawn = app::DrawnPart(form, index);
        button->drawnPart(drawn.left, drawn.top, drawn.width, drawn.height);
        break;
      }
      case ControlKind::Edit: {
        // Made even when hidden: the form reads and sets every edit control it describes.
        NameInput* field = new NameInput(r.left, r.top, r.width, r.height);
        if (!control.visible) field->hide();
        edits_[index] = field;
        field->when(FL_WHEN_CHANGED);
        field->callback(
            [](Fl_Widget* widget, void* self) {
              auto* backend = static_cast<FltkBackend*>(self);
              const auto at = std::ranges::find(backend->edits_, widget);
              backend->NameChanged(static_cast<std::size_t>(at - backend->edits_.begin()));
            },
            this);
        if (index == form.preview.edit) {
          field->focusChanged([this](bool focused) { timing_->FieldFocusChanged(focused); });
        }
        field->formKey([this, index](app::FieldKey key) { FieldKey(index, key); });
        if (control.tabOrder == 0) firstField_ = field;
        break;
      }
    }
  }
  window_->end();
}

int FltkBackend::Run() {
  window_->position(Fl::x() + (Fl::w() - window_->w()) / 2, Fl::y() + (Fl::h() - window_->h()) / 2);
  window_->show();
  // Mapped before the form's OnShow, which may open a dialog over it.
  window_->wait_for_expose();
  RefocusField();
  events_->OnShow();
  RefocusField();
  return Fl::run();
}

void FltkBackend::Terminate() {
  while (Fl_Window* window = Fl::first_window()) window->hide();
}

void FltkBackend::CloseMainWindow() { window_->hide(); }

void FltkBackend::ShowMessage(std::string_view text, std::string_view caption) {
  RunMessageDialog(text, caption, 0, false);
  AfterDialog();
}

int FltkBackend::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  const int answer = RunMessageDialog(text, caption, flags, true);
  AfterDialog();
  return answer;
}

// The field takes the focus back; a Return that closed the dialog and is still held is not
// the field's.
void FltkBackend::AfterDialog() {
  RefocusField();
  for (NameInput* field : edits_) {
    if (field != nullptr) field->lookAtReturn();
  }
}

void FltkBackend::ShellOpen(std::string_view path) {
  OpenInternetShortcut(path, [this](std::string_view address) {
    if (events_ != nullptr) events_->OnAddressNotOpened(address);
  });
}

NameInput& FltkBackend::Edit(std::size_t control) {
  app::RequireEditControl(*form_, control);
  return *edits_[control];
}

std::string FltkBackend::EditText(std::size_t control) {
  // By its length: the text is not cut at a NUL, should one have got into the field.
  const NameInput& field = Edit(control);
  return FieldTextToCp1252(std::string_view(field.value(), static_cast<std::size_t>(field.size())));
}

// As in a Windows edit control, new text puts the caret at its start.
void FltkBackend::SetEditText(std::size_t control, std::string_view text) {
  NameInput& field = Edit(control);
  field.value(text::Cp1252ToUtf8(text).c_str());
  field.position(0);
  NameChanged(control);
}

int FltkBackend::EditSelStart(std::size_t control) {
  NameInput& field = Edit(control);
  const int start = std::min(field.position(), field.mark());
  return Utf8CharsBefore(field.value(), static_cast<std::size_t>(start));
}

void FltkBackend::SetEditSelStart(std::size_t control, int position) {
  NameInput& field = Edit(control);
  const auto offset = Utf8OffsetOfChar(field.value(), std::max(position, 0));
  field.position(static_cast<int>(offset));
}

void FltkBackend::SetEditColourEscape(std::size_t control, char escape) {
  Edit(control).colourStyle(name::StyleOfEscape(escape));
}

void FltkBackend::Click(std::size_t control) {
  // The form guards its handlers; this keeps anything else from unwinding through FLTK.
  try {
    events_->OnClick(control);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tagsmith: %s\n", error.what());
  }
}

void FltkBackend::FieldKey(std::size_t control, app::FieldKey key) {
  try {
    events_->OnFieldKey(control, key);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tagsmith: %s\n", error.what());
  }
}

void FltkBackend::RefocusField() {
  if (firstField_ != nullptr && window_->shown()) firstField_->take_focus();
}

std::optional<std::size_t> FltkBackend::ControlAt(int x, int y) const {
  for (std::size_t index = 0; index < form_->controls.size(); ++index) {
    const ControlDescription& control = form_->controls[index];
    if (control.visible && Contains(control.rect, x, y)) return index;
  }
  return std::nullopt;
}

void FltkBackend::NameChanged(std::size_t control) {
  if (control == form_->preview.edit) timing_->NameChanged(Edit(control).size() == 0);
}

void FltkBackend::StartPreviewTimer(int milliseconds) {
  Fl::remove_timeout(OnPreviewTimer, this);
  Fl::add_timeout(milliseconds / 1000.0, OnPreviewTimer, this);
}

void FltkBackend::StopPreviewTimer() { Fl::remove_timeout(OnPreviewTimer, this); }

void FltkBackend::OnPreviewTimer(void* self) {
  static_cast<FltkBackend*>(self)->timing_->TimerEnded();
}

// The preview's drawing runs inside FLTK's callbacks and timers: nothing may leave it by an
// exception. What fails leaves no preview.
void FltkBackend::ShowPreview() {
  try {
    PlacePreview();
  } catch (const std::exception&) {
    HidePreview();
  }
}

void FltkBackend::RedrawPreview() {
  if (!preview_) return;
  try {
    ShowPreviewName();
  } catch (const std::exception&) {
    HidePreview();
  }
}

// What the timing says the strip shows: the name the game has now, labelled, or the field's.
void FltkBackend::ShowPreviewName() {
  const name::NameStyle& style = PreviewEdit().colourStyle();
  if (const auto current = timing_->ShownCurrentName()) {
    preview_->name(current->label, current->name, current->hint, style);
  } else {
    const NameInput& field = PreviewEdit();
    preview_->fieldName(std::string_view(field.value(), static_cast<std::size_t>(field.size())),
                        style);
  }
}

void FltkBackend::PlacePreview() {
  if (!preview_) {
    preview_ = std::make_unique<NamePreviewWindow>(window_->w(),
                                                   ToFltkFont(app::PreviewFont(form_->font)));
  }
  ShowPreviewName();
  // Below the window's frame, where a window manager draws one: its lower edge is about as
  // thick as its sides.
  const int frame = (window_->decorated_w() - window_->w()) / 2;
  preview_->position(window_->x() - frame, window_->y() + window_->h() + frame + 1);
  if (!preview_->shown()) preview_->show();
}

void FltkBackend::HidePreview() {
  if (preview_ && preview_->shown()) preview_->hide();
}

}  // namespace backends
