// The main window: its controls, its layout and its handlers.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "app/application.h"
#include "app/controls.h"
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
  app::TListBox ListBox1;  // its items are the configuration file's lines

  void FormShow();
  void SpeedButton1Click();  // "Schwarz" ... "Weiß": append a colour code
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedButton7Click();
  void SpeedButton8Click();
  void SpeedButton9Click();   // "Speichern"
  void SpeedButton10Click();  // "Beenden"
  void SpeedButton11Click();  // "Info"
  void SpeedButton12Click();  // "Homepage"
  void SpeedButton13Click();  // "eMail"

  // app::FormEvents
  void OnShow() override;
  void OnClick(std::size_t control) override;

 private:
  void AppendColourCode(char digit);
  bool ReloadBeforeSave(const std::string& path);
  void OpenShortcut(std::string_view file, std::string_view missingMessage);

  // Set when loading failed: the list is empty and must not replace the file's content.
  bool linesMissing_ = false;
  // Set when the loaded file held a NUL byte: writing the list drops what came after it.
  bool tailAfterNul_ = false;
  // The colour code of the game in the folder, chosen when the window shows.
  name::NameStyle style_ = name::kEscStyle;
};

extern std::unique_ptr<TForm1> Form1;
