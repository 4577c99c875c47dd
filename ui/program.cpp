/*
 * Prepares the application before creating its window, then runs the loop.
 */
#include "ui/program.h"

#include "messages/messages.h"
#include "ui/main.h"

using app::Application;

void StartTagsmith(app::Backend& backend) {
  Application.Initialize(backend);
  Application.SetTitle(msg::kAppTitle);
  Application.CreateForm(Form1);
}

int RunTagsmith(app::Backend& backend) {
  StartTagsmith(backend);
  const int code = Application.Run();
  // Releases the window while the caller's backend still exists.
  Form1.reset();
  return code;
}
