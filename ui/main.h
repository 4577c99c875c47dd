// The main window: its controls, its layout and its handlers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/controls.h"
#include "config/name_saver.h"
#include "name/name_style.h"

class TForm1 final : public app::TForm {
 private:
  // The configuration files' lines and the name lines still to be written; ListBox1 shows the
  // main file's.
  config::NameSaver saver_;

 public:
  TForm1();
  // ListBox1 shows the list of this very form.
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The window's description, drawn by the backend.
  static const app::FormDescription& Description();

  // Indices into Description().controls.
  static constexpr std::size_t kEdit1 = 8;
  static constexpr std::size_t kListBox1 = 14;

  app::TEdit Edit1{kEdit1};
  app::TListBox ListBox1{[this] { return saver_.MainLines().Items().Text(); }};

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
  // Says what came of the save of each file.
  void ReportSave(const std::vector<config::FileSaved>& saved);
  void OpenShortcut(std::string_view file, std::string_view missingMessage);

  // The colour code of the game in the folder, chosen when the window shows.
  name::NameStyle style_ = name::kEscStyle;
};

extern std::unique_ptr<TForm1> Form1;
