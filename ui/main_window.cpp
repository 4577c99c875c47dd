/*
 * Lays out the window from a compile-time table of controls and carries out what its clicks and
 * keys ask for. A control's place in the table is its index: OnClick looks up the handler or
 * colour digit there and runs it under Guarded, so that a failure ends in an error box.
 * LoadConfigFile has to come before the other handlers, as it picks style_, which the colour codes
 * and the name checks use, and loads saver_. A save passes the name's checks, puts the saver's
 * questions to the user and ends in ReportSave.
 */
#include "ui/main_window.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/dialog_flags.h"
#include "config/game/game_folder.h"
#include "config/lines/name_setting.h"
#include "config/lines/startup_name.h"
#include "files/small_file.h"
#include "messages/messages.h"
#include "name/name_rules.h"
#include "os/paths.h"
#include "ui/colour_buttons.h"
#include "ui/wording.h"

namespace ui {

namespace {

using app::ControlDescription;
using app::ControlKind;
using app::Font;
using app::Rect;

constexpr Font kFormFont{"MS Sans Serif", -11, false, false};
constexpr Font kCommandFont{"MS Sans Serif", -13, true, true};

// What a click on a control does: one of the form's handlers, or a colour button's code
// appended to the name.
struct Click {
  void (MainWindow::*handler)() = nullptr;
  // '\0' means no colour. The digit '0' is another value, so the first colour button still counts
  // as one.
  char colourDigit = '\0';
};

struct Control {
  ControlDescription description;
  Click onClick;
};

// The colour buttons stand side by side, each starting one pixel before the previous ends.
constexpr Control ColourControl(std::size_t index) {
  int left = 0;
  // With widths 81 and 41, button 2 starts at 80 + 40 = 120. Button 7 starts at 384 and ends at
  // 433, the width of the name field below it.
  for (std::size_t i = 0; i < index; ++i) left += kColourButtons[i].size.width - 1;
  const ColourButton& button = kColourButtons[index];
  return {{ControlKind::SpeedButton, Rect{left, 0, button.size.width, button.size.height}, "",
           button.pictureId, 1, kFormFont, true, -1},
          {.colourDigit = button.digit}};
}

constexpr Control CommandControl(Rect rect, std::string_view caption, int picture,
                                 void (MainWindow::*handler)()) {
  return {{ControlKind::SpeedButton, rect, caption, picture, 2, kCommandFont, true, -1},
          {.handler = handler}};
}

// The window's fourteen controls, in the order of their indices.
constexpr std::array<Control, 14> kControls = {{
    ColourControl(0),
    ColourControl(1),
    ColourControl(2),
    ColourControl(3),
    ColourControl(4),
    ColourControl(5),
    ColourControl(6),
    ColourControl(7),
    {{ControlKind::Edit, Rect{0, 24, 433, 21}, "", IDB_NONE, 0, kFormFont, true, 0}, {}},
    CommandControl(Rect{0, 48, 97, 17}, msg::kQuitCaption, IDB_DOOR, &MainWindow::OnQuit),
    CommandControl(Rect{96, 48, 57, 17}, msg::kInfoButtonCaption, IDB_BULB, &MainWindow::OnInfo),
    CommandControl(Rect{152, 48, 105, 17}, msg::kHomepageCaption, IDB_GLOBE,
                   &MainWindow::OnHomepage),
    CommandControl(Rect{256, 48, 73, 17}, msg::kMailCaption, IDB_MAILBOX, &MainWindow::OnMail),
    CommandControl(Rect{328, 48, 105, 17}, msg::kSaveCaption, IDB_TICK, &MainWindow::OnSave),
}};

// ColourButton(digit) has to give the index of the button that appends this very digit; otherwise
// code that finds a button by its colour would reach the wrong one.
constexpr bool ColourButtonsInDigitOrder() {
  for (const char digit : {'0', '1', '2', '3', '4', '5', '6', '7'}) {
    if (kControls[MainWindow::ColourButton(digit)].onClick.colourDigit != digit) return false;
  }
  return true;
}

// The named indices are constants of the class, apart from the table's order. A row moved or
// inserted without them stops the build here, instead of making a click or the Return key run
// another handler.
static_assert(ColourButtonsInDigitOrder());
static_assert(kControls[MainWindow::kNameField].description.kind == ControlKind::Edit);
static_assert(kControls[MainWindow::kQuitButton].onClick.handler == &MainWindow::OnQuit);
static_assert(kControls[MainWindow::kInfoButton].onClick.handler == &MainWindow::OnInfo);
static_assert(kControls[MainWindow::kHomepageButton].onClick.handler == &MainWindow::OnHomepage);
static_assert(kControls[MainWindow::kMailButton].onClick.handler == &MainWindow::OnMail);
static_assert(kControls[MainWindow::kSaveButton].onClick.handler == &MainWindow::OnSave);

// Copies the descriptions out in the same order, so that an index means the same control in the
// form description and in kControls. The handlers stay behind in this file.
constexpr std::array<ControlDescription, kControls.size()> DescriptionsOf(
    const std::array<Control, kControls.size()>& all) {
  std::array<ControlDescription, kControls.size()> descriptions{};
  for (std::size_t i = 0; i < all.size(); ++i) descriptions[i] = all[i].description;
  return descriptions;
}

constexpr std::array<ControlDescription, kControls.size()> kControlDescriptions =
    DescriptionsOf(kControls);

// The name field and the eight colour buttons show the preview of the name.
constexpr std::array<std::size_t, 9> kPreviewHotControls = {
    0, 1, 2, 3, 4, 5, 6, 7, MainWindow::kNameField};

constexpr app::FormDescription kFormDescription{
    msg::kAppTitle,
    435,
    65,
    kFormFont,
    kControlDescriptions,
    app::NamePreview{MainWindow::kNameField, kPreviewHotControls}};

// Runs a handler so that nothing it throws reaches the backend's event loop.
template <class Fn>
void Guarded(app::Program& program, Fn&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    program.ShowError(FailureText(error));
  } catch (...) {
    // What was thrown here is no std::exception and carries no text that could be worded, so the
    // general message has to do.
    program.ShowError(msg::kUnknownError);
  }
}

// Says why, when the name may not be saved.
bool Refused(app::Program& program, std::string_view text, const name::NameStyle& style) {
  // True means refused, and the user has already been told why: the caller only has to stop. Of
  // several breaches only the first is shown, so a corrected name may be refused again for the
  // next one.
  const std::optional<name::Breach> broken = name::FirstBrokenRule(text, style);
  if (broken) program.ShowMessage(RefusalText(text, *broken));
  return broken.has_value();
}

// The name the game gives the player at its next start, labelled: the one the autoexec.cfg
// that it runs after the file sets, where it sets one (and says so), else the file's last.
struct ShownName {
  std::string_view label;  // one of messages.h
  std::string name;
};

std::optional<ShownName> NameAtNextStart(const config::ConfigFile& file,
                                         const config::LineList& lines) {
  const std::optional<config::StartupName> startup = config::NameSetAtStart(file);
  if (startup && startup->setting) {
    return ShownName{msg::kCurrentNameFromAutoexecLabel, startup->setting->value};
  }
  // Also reached when NameSetAtStart reports a file but no setting with it: there is no name to
  // show from there, so the last one in the loaded lines is shown instead.
  if (std::optional<config::NameSetting> saved = config::LastNameSetting(lines.Items())) {
    return ShownName{msg::kCurrentNameLabel, std::move(saved->value)};
  }
  return std::nullopt;
}

// A question whose Yes may cost the user something: the warning icon, and No the default.
bool AnsweredYes(app::Program& program, std::string_view warning) {
  // Only kIdYes counts as consent; every other result of the box is a no.
  return program.MessageBox(warning, msg::kQuestionCaption,
                            box::kIconWarning | box::kYesNo | box::kDefaultButton2) == box::kIdYes;
}

}  // namespace

// nameField is set up before CreateMainWindow hands this form to the backend as the receiver of
// its events, so an event that comes early finds it ready.
MainWindow::MainWindow(app::Program& program)
    : app::Form(program), nameField(program.backend(), kNameField) {
  program.SetTitle(msg::kAppTitle);
  program.CreateMainWindow(kFormDescription, *this);
}

const app::FormDescription& MainWindow::Description() { return kFormDescription; }

void MainWindow::OnShow() {
  Guarded(program(), [this] { LoadConfigFile(); });
}

// An index beyond the table is ignored. The name field's entry has neither handler nor digit, so a
// click on it falls through both branches.
void MainWindow::OnClick(std::size_t control) {
  if (control >= kControls.size()) return;
  const Click& click = kControls[control].onClick;
  if (click.handler != nullptr) {
    Guarded(program(), [this, &click] { (this->*click.handler)(); });
  } else if (click.colourDigit != '\0') {
    Guarded(program(), [this, &click] { OnColour(click.colourDigit); });
  }
}

void MainWindow::OnFieldKey(std::size_t control, app::FieldKey key) {
  if (control != kNameField) return;
  switch (key) {
    case app::FieldKey::Return:
      // Takes the same way as a click on the save button, and so gets its Guarded from OnClick;
      // the F2 branch calls its handler directly and needs its own.
      OnClick(kSaveButton);
      break;
    case app::FieldKey::F2:
      Guarded(program(), [this] { OnTakeCurrentName(); });
      break;
  }
}

void MainWindow::LoadConfigFile() {
  const std::optional<config::ConfigFile> file = config::FindConfigFile();
  if (!file) {
    program().ShowMessage(NoConfigFileText(config::FoldersLookedIn()));
    // Without a configuration file the window closes, and the return leaves style_ and saver_ as
    // they were.
    Close();
    return;
  }
  // Chosen before anything else is done with the file: the field's escape, the codes the buttons
  // append and the rules a name is checked against all have to follow the same style.
  style_ = config::ReadByLaterRelease(*file) ? name::kCaretStyle : name::kEscStyle;
  nameField.SetColourEscape(style_.escape);
  const config::LoadOutcome loaded = saver_.Load(*file);
  if (loaded.undidInterruptedSave) program().ShowMessage(msg::kInterruptedSaveUndone);
  // A failed load does not end the function: the window stays open, and the current name is looked
  // for in whatever lines the saver holds.
  if (loaded.error) program().ShowError(FileErrorText(*loaded.error));
  // The player sees which name the game has before typing one; the field stays empty.
  if (const std::optional<ShownName> current = NameAtNextStart(*file, saver_.MainLines())) {
    program().ShowCurrentName(current->label, current->name, msg::kTakeCurrentNameHint);
  }
}

void MainWindow::OnColour(char digit) {
  const std::string text = name::AppendColourCode(nameField.Text(), digit, style_);
  nameField.SetText(text);
  // SetText replaces the whole text, so the caret is put behind the last character, where typing
  // goes on in the new colour.
  nameField.SetSelStart(static_cast<int>(text.size()));
}

void MainWindow::OnTakeCurrentName() {
  const std::optional<std::string> current = program().CurrentName();
  // No current name is there to take, for instance when none was found at loading; what the user
  // typed stays. Otherwise the name replaces it entirely.
  if (!current) return;
  nameField.SetText(*current);
  nameField.SetSelStart(static_cast<int>(current->size()));
}

void MainWindow::OnSave() {
  const std::string text = nameField.Text();
  // Checked before the question about the white ending, so that the user is not asked about a name
  // that is refused anyway.
  if (Refused(program(), text, style_)) return;
  if (!name::EndsInWhite(text) &&
      program().MessageBox(msg::kAddWhiteQuestion, msg::kQuestionCaption,
                           box::kIconInformation | box::kYesNo) == box::kIdYes) {
    // Checked again: the terminator's two bytes may be the ones too many. The field keeps
    // what the user typed, so that the name can be shortened or saved without it.
    const std::string white = name::WithWhiteTerminator(text, style_);
    if (Refused(program(), white, style_)) return;
    nameField.SetText(white);
  }
  // Reads the field again, as text lacks the terminator that a Yes has just put there. After any
  // other answer the field still holds the name as typed.
  SaveNameLine(name::NameLine(nameField.Text()));
}

void MainWindow::SaveNameLine(const std::string& line) {
  // The saver calls back into this object while SaveNameLine runs, so each question is a box that
  // holds up the save until it is answered. It keeps a reference to the program and lives only as
  // long as this call.
  struct Questions final : config::NameSaveQuestions {
    explicit Questions(app::Program& asking) : asking_(asking) {}
    bool SaveWhileGameRuns() override { return AnsweredYes(asking_, msg::kGameRunningQuestion); }
    bool SaveDespiteNameSetAtStart(const config::StartupName& startup) override {
      return AnsweredYes(asking_, NameSetAtStartQuestion(startup));
    }
    bool DropAfterNul(const std::string& path, bool ofSeveral) override {
      // The path is passed on only when several files are being saved; with nullopt the text
      // speaks of q3config.cfg without a folder.
      return AnsweredYes(asking_, DropAfterNulText(ofSeveral ? std::optional(path) : std::nullopt));
    }
    bool SaveBeyondCommandBuffer(std::size_t size, std::size_t largest) override {
      return AnsweredYes(asking_, CommandBufferQuestion(size, largest));
    }
    bool IntoModsToo(const std::string& mainFolder, const std::vector<std::string>& mods) override {
      // Not asked through AnsweredYes: this box has the question icon and does not make No the
      // default, as a Yes only widens the save to the mods.
      return asking_.MessageBox(ModsQuestionText(mods, mainFolder), msg::kQuestionCaption,
                                box::kIconQuestion | box::kYesNo) == box::kIdYes;
    }
    app::Program& asking_;
  } questions(program());
  ReportSave(saver_.SaveNameLine(line, questions));
}

// Each file's failure in turn, then where the name was saved.
void MainWindow::ReportSave(const std::vector<config::FileSaved>& saved) {
  using Outcome = config::SaveResult::Outcome;
  // Collects the folders of the files that were saved, in the order of the results, for the one
  // closing message.
  std::vector<std::string> savedIn;
  for (const config::FileSaved& file : saved) {
    if (file.result.undidInterruptedSave) program().ShowMessage(msg::kInterruptedSaveUndone);
    switch (file.result.outcome) {
      case Outcome::Saved:
        savedIn.push_back(file.file->gameFolder);
        break;
      case Outcome::NoTarget:
        program().ShowMessage(msg::kNoTargetFile);
        break;
      case Outcome::ReadFailed:
      case Outcome::WriteFailed:
        // Both failures have to come with an error set, since it is read here without a check.
        program().ShowError(FileErrorText(*file.result.error));
        break;
      case Outcome::Declined:
        // The user's own No brought this about, so nothing is said.
        break;
    }
  }
  // When no file was saved, the messages above have said all there is, and no success is reported.
  if (savedIn.empty()) return;
  // A save of one file says what it always said.
  if (saved.size() == 1) savedIn.clear();
  // The emptied list gives the plain message without folders. The test is on the files tried, not
  // on those saved: if one of two fails, the folder of the other is still named.
  program().ShowMessage(SavedText(savedIn));
}

void MainWindow::OnQuit() { program().Terminate(); }

// The files are looked for again.
void MainWindow::OnInfo() {
  std::vector<std::string> paths;
  // The main file comes first, then the mods. If none is found the list stays empty and the info
  // box still opens.
  if (const std::optional<config::ConfigFiles> found = config::FindConfigFiles()) {
    paths.push_back(config::FullPath(found->main));
    for (const config::ConfigFile& mod : found->mods) paths.push_back(config::FullPath(mod));
  }
  program().MessageBox(InfoText(paths, style_), msg::kInfoCaption,
                       box::kIconInformation | box::kOk);
}

void MainWindow::OpenShortcut(std::string_view file, std::string_view missingMessage) {
  const std::string path = os::NativePath(file);
  // Looked for first, so that a missing shortcut gets its own message and ShellOpen is called only
  // for a file that was there a moment ago.
  if (files::FileExists(path)) {
    program().backend().ShellOpen(path);
  } else {
    program().ShowMessage(missingMessage);
  }
}

void MainWindow::OnAddressNotOpened(std::string_view address) {
  // This does not come through OnClick, so it needs its own Guarded: building the text may throw
  // too.
  Guarded(program(), [this, address] { program().ShowError(AddressNotOpenedText(address)); });
}

void MainWindow::OnHomepage() { OpenShortcut(msg::kHomepageShortcut, msg::kHomepageMissing); }
void MainWindow::OnMail() { OpenShortcut(msg::kMailShortcut, msg::kMailMissing); }

}  // namespace ui
