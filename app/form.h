// The form base and the edit field the main window is made of; both forward to the
// program's backend.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/backend.h"
#include "app/program.h"

namespace app {

// A single-line edit field of the form; its text lives in the backend's control.
class EditField {
 public:
  EditField(Backend& backend, std::size_t control) : backend_(backend), control_(control) {}
  std::string Text() const { return backend_.EditText(control_); }
  void SetText(std::string_view text) { backend_.SetEditText(control_, text); }
  int SelStart() const { return backend_.EditSelStart(control_); }
  void SetSelStart(int position) { backend_.SetEditSelStart(control_, position); }
  void SetColourEscape(char escape) { backend_.SetEditColourEscape(control_, escape); }

 private:
  Backend& backend_;
  std::size_t control_;
};

// A form: describes its window to the backend and receives its events.
class Form : public FormEvents {
 public:
  // Closing the main window ends the program.
  void Close() { program_.backend().CloseMainWindow(); }

 protected:
  explicit Form(Program& program) : program_(program) {}
  ~Form() = default;

  Program& program() const { return program_; }

 private:
  Program& program_;
};

}  // namespace app
