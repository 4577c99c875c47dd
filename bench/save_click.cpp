#include "bench/save_click.h"

#include <string_view>

#include "messages/messages.h"
#include "name/name_rules.h"
#include "ui/main.h"
#include "ui/program.h"

namespace bench {

namespace {

std::size_t ControlIndex(std::string_view name) {
  const auto& controls = TForm1::Description().controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name == name) return i;
  }
  return controls.size();
}

}  // namespace

SaveClick::SaveClick() : button_(ControlIndex("SpeedButton9")) {
  StartTagsmith(backend_);
  backend_.Show();
  Form1->Edit1.SetText(Name());
}

SaveClick::~SaveClick() { Form1.reset(); }

const std::string& SaveClick::Name() {
  static const std::string name =
      "\x1B"
      "1Bench\x1B"
      "7";
  return name;
}

std::string SaveClick::NameLine() { return name::NameLine(Name()) + "\r\n"; }

bool SaveClick::Click() {
  backend_.Click(button_);
  const bool saved =
      backend_.dialogs.size() == 1 && backend_.dialogs.back().text == msg::kNameSaved;
  backend_.dialogs.clear();
  return saved;
}

}  // namespace bench
