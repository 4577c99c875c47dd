// The "Speichern" click as the user makes it, on the headless backend, with a name that ends
// in white so that the white question does not come (the size question is answered Ja): what
// the save command's benchmark times and what bench/save_calls.cpp counts the system calls of.
#pragma once

#include <cstddef>
#include <string>

#include "app/program.h"
#include "backends/headless/headless_backend.h"
#include "ui/main_window.h"

namespace bench {

class SaveClick {
 public:
  // Starts Tagsmith on the backend in the current directory, the name in its field.
  SaveClick();
  SaveClick(const SaveClick&) = delete;
  SaveClick& operator=(const SaveClick&) = delete;

  // The name in the field, and what the click appends for it, CR LF included.
  static const std::string& Name();
  static std::string NameLine();

  // One click; false when it did not end in the message that the name was saved.
  bool Click();

 private:
  backends::HeadlessBackend backend_;
  app::Program program_{backend_};
  ui::MainWindow window_{program_};
};

}  // namespace bench
