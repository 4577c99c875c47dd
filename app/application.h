// The application object, the form base and the controls the main window is made of.
// They keep the shape the form's handlers are written against (Application.MessageBox,
// Edit1.Text, ShowMessage ...) and forward to whichever backend runs the program.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/backend.h"
#include "app/preview_timing.h"

namespace app {

class TApplication {
 public:
  void Initialize(Backend& backend);
  Backend& backend() const { return *backend_; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view title);

  // Creates the form and its window; the first form created is the main window, and the
  // only one this program has. Its name preview is timed here.
  template <class Form>
  void CreateForm(std::unique_ptr<Form>& variable) {
    variable = std::make_unique<Form>();
    const FormDescription& form = Form::Description();
    preview_.emplace(*backend_, form.preview);
    backend_->CreateMainWindow(form, *variable, *preview_);
  }

  int Run() { return backend_->Run(); }
  void Terminate() { backend_->Terminate(); }

  // Every dialog goes through these three, and the preview goes before each of them: it
  // would stand over the dialog, or beside it as if it belonged to it.
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags);
  // The error box: the message with the error icon, captioned with the title; a full stop is
  // added when the message's last character comes after '.' in code order.
  void ShowError(std::string_view message);
  // The plain message (see app::ShowMessage).
  void ShowMessage(std::string_view text);

  // The name the game gives the player now, which the preview shows after the label until
  // the name field first changes (app::PreviewTiming).
  void ShowCurrentName(std::string_view label, std::string_view name);

 private:
  void BeforeDialog();

  Backend* backend_ = nullptr;
  std::string title_;
  std::optional<PreviewTiming> preview_;  // from the main window's creation on
};

extern TApplication Application;

// The plain message, captioned with the application's title.
void ShowMessage(std::string_view text);

// The form's single-line edit field; its text lives in the backend's control.
class TEdit {
 public:
  explicit TEdit(std::size_t control) : control_(control) {}
  std::string Text() const { return Application.backend().EditText(control_); }
  void SetText(std::string_view text) { Application.backend().SetEditText(control_, text); }
  int SelStart() const { return Application.backend().EditSelStart(control_); }
  void SetSelStart(int position) { Application.backend().SetEditSelStart(control_, position); }
  void SetColourEscape(char escape) { Application.backend().SetEditColourEscape(control_, escape); }

 private:
  std::size_t control_;
};

// The never-visible list box whose items are the configuration file's lines. It shows lines
// that the form keeps elsewhere, so that the lines have one owner, and gives them as the
// platform's Items.Text does: every item followed by CR LF. No system control holds them, so
// no line length or item count limit applies.
class TListBox {
 public:
  explicit TListBox(std::function<std::string_view()> itemsText)
      : itemsText_(std::move(itemsText)) {}
  std::string_view ItemsText() const { return itemsText_(); }

 private:
  std::function<std::string_view()> itemsText_;
};

// A form: describes its window to the backend and receives its events.
class TForm : public FormEvents {
 public:
  // Closing the main window ends the application.
  void Close() { Application.backend().CloseMainWindow(); }

 protected:
  TForm() = default;
  ~TForm() = default;
};

}  // namespace app
