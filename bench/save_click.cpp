#include "bench/save_click.h"

#include "messages/messages.h"
#include "name/name_rules.h"

namespace bench {

SaveClick::SaveClick() {
  backend_.Show();
  window_.nameField.SetText(Name());
}

const std::string& SaveClick::Name() {
  static const std::string name =
      "\x1B"
      "1Bench\x1B"
      "7";
  return name;
}

std::string SaveClick::NameLine() { return name::NameLine(Name()) + "\r\n"; }

bool SaveClick::Click() {
  backend_.Click(ui::MainWindow::kSaveButton);
  const bool saved =
      backend_.dialogs.size() == 1 && backend_.dialogs.back().text == msg::kNameSaved;
  backend_.dialogs.clear();
  return saved;
}

}  // namespace bench
