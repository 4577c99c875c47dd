// Runs the main window on the headless backend inside a temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_flags.h"
#include "backends/headless/headless_backend.h"
#include "messages/messages.h"
#include "tests/unit/game_folder.h"
#include "ui/main.h"
#include "ui/program.h"

namespace testing_support {

using Dialog = backends::HeadlessBackend::Dialog;

inline constexpr std::string_view kBaseq3 = "baseq3/q3config.cfg";
inline constexpr std::string_view kDemoq3 = "demoq3/q3config.cfg";

class FormTest : public ::testing::Test {
 protected:
  ~FormTest() override { Form1.reset(); }

  // Creates the window and shows it, which loads the configuration file.
  void Start() {
    StartTagsmith(backend);
    backend.Show();
  }

  // Clicks the control with this name, as the user would.
  void Click(std::string_view control) {
    const auto& controls = TForm1::Description().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].name == control) return backend.Click(i);
    }
    FAIL() << "no control " << control;
  }

  // Types at the end of the name field.
  void Type(std::string_view text) {
    Form1->Edit1.SetText(Form1->Edit1.Text() + std::string(text));
    Form1->Edit1.SetSelStart(static_cast<int>(Form1->Edit1.Text().size()));
  }

  // Clicks "Speichern", answering the questions that come up in turn.
  void Save(const std::vector<int>& answers = {}) {
    backend.answers.assign(answers.begin(), answers.end());
    backend.dialogs.clear();
    Click("SpeedButton9");
    EXPECT_TRUE(backend.answers.empty()) << "a scripted answer was not asked for";
  }

  // The texts of the dialogs shown since the last Save(), in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Dialog& dialog : backend.dialogs) texts.push_back(dialog.text);
    return texts;
  }

  GameFolder game;
  backends::HeadlessBackend backend;
};

}  // namespace testing_support
