// The main window: its controls, its layout and its handlers.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/controls.h"
#include "config/config_file.h"
#include "name/name_style.h"

class TForm1 final : public app::TForm {
 public:
  TForm1();

  // The window's description, drawn by the backend.
  static const app::FormDescription& Description();

  // Indices into Description().controls.
  static constexpr std::size_t kEdit1 = 8;
  static constexpr std::size_t kListBox1 = 14;

  app::TEdit Edit1{kEdit1};
  // Its items are the configuration file's lines as last read or written, then the name lines
  // still to be written (pending_).
  app::TListBox ListBox1;

  void FormShow();
  void SpeedButton9Click();   // "Speichern"
  void SpeedButton10Click();  // "Beenden"
  void SpeedButton11Click();  // "Info"
  void SpeedButton12Click();  // "Homepage"
  void SpeedButton13Click();  // "eMail"
  // SpeedButton1Click ... SpeedButton8Click, the colour buttons' ("Schwarz" ... "Weiß"),
  // each with its colour's digit (ui/colour_buttons.h).
  void AppendColourCode(char digit);

  // app::FormEvents
  void OnShow() override;
  void OnClick(std::size_t control) override;

 private:
  void SaveNameLine(const std::string& line);
  void KeepForLater(const std::string& line);
  void OpenShortcut(std::string_view file, std::string_view missingMessage);

  // The name lines this run appended that no file holds yet (their saves found no target or
  // failed), oldest first; ListBox1 ends with them.
  config::Lines pending_;
  // The colour code of the game in the folder, chosen when the window shows.
  name::NameStyle style_ = name::kEscStyle;
};

extern std::unique_ptr<TForm1> Form1;
