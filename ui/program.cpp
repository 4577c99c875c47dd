#include "ui/program.h"

#include "messages/messages.h"
#include "ui/main.h"

void StartTagsmith(platform::Backend& backend) {
  Application.Initialize(backend);
  Application.SetTitle(msg::kAppTitle);
  Application.CreateForm(Form1);
}

int RunTagsmith(platform::Backend& backend) {
  StartTagsmith(backend);
  const int code = Application.Run();
  Form1.reset();
  return code;
}
