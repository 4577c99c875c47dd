#include "bench/save_click.h"

#include "app/dialog_flags.h"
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
  // A typical file of 20 KB is past what release 1.32 runs at once, so the click asks about
  // its size first; the player answers Ja, and the name is saved.
  backend_.answers.assign(1, box::kIdYes);
  backend_.Click(ui::MainWindow::kSaveButton);
  const bool saved = !backend_.dialogs.empty() && backend_.dialogs.back().text == msg::kNameSaved;
  backend_.answers.clear();
  backend_.dialogs.clear();
  return saved;
}

}  // namespace bench
