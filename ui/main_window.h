// The main window: its controls, its layout and its handlers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/form.h"
#include "config/save/name_saver.h"
#include "name/name_style.h"

namespace ui {

class MainWindow final : public app::Form {
 public:
  // Titles the program and makes the window on its backend (not yet shown).
  explicit MainWindow(app::Program& program);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The window's description, drawn by the backend.
  static const app::FormDescription& Description();

  // Indices into Description().controls.
  static constexpr std::size_t kNameField = 8;
  static constexpr std::size_t kQuitButton = 9;
  static constexpr std::size_t kInfoButton = 10;
  static constexpr std::size_t kHomepageButton = 11;
  static constexpr std::size_t kMailButton = 12;
  static constexpr std::size_t kSaveButton = 13;
  // The colour buttons come first, in the order of their digits.
  static constexpr std::size_t ColourButton(char digit) {
    return static_cast<std::size_t>(digit - '0');
  }

  app::EditField nameField;

  // The main configuration file's lines and the name lines still to be written into it.
  const config::LineList& lines() const { return saver_.MainLines(); }

  // Finds the configuration file, takes its game's colour code and loads its lines; without
  // a file, says so and closes the window.
  void LoadConfigFile();
  // Adds the name to the file as a name line, once it passes the rules (offering the white
  // code first when it does not end in white), and on the player's word to the mods' files.
  void OnSave();
  // Ends the program; nothing is written.
  void OnQuit();
  // Shows the version, the files a save writes and the colour code it uses.
  void OnInfo();
  // Open the shortcut file in the start folder, or say that it is missing.
  void OnHomepage();
  void OnMail();
  // Appends the code of the colour with this digit to the name.
  void OnColour(char digit);
  // Puts the name the game gives the player now into the field, the caret at its end, to be
  // changed as a typed one is; nothing where the file gives none.
  void OnTakeCurrentName();

  // app::FormEvents
  void OnShow() override;
  void OnClick(std::size_t control) override;
  // In the name field, Return saves as "Speichern" does and F2 takes the current name.
  void OnFieldKey(std::size_t control, app::FieldKey key) override;
  // Says so, as the Windows shell does where it can open nothing.
  void OnAddressNotOpened(std::string_view address) override;

 private:
  void SaveNameLine(const std::string& line);
  void ReportSave(const std::vector<config::FileSaved>& saved);
  void OpenShortcut(std::string_view file, std::string_view missingMessage);

  config::NameSaver saver_;
  // The colour code of the game in the folder, chosen when the window shows.
  name::NameStyle style_ = name::kEscStyle;
};

}  // namespace ui
