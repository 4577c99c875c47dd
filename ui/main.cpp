/*
 * Lays out the main window as a constant table and answers its events. Each row pairs what the
 * backend draws with what a click does, and OnClick finds the row by its index. OnShow prepares
 * what the clicks use: the style of the colour codes and the loaded configuration file. A save
 * then runs from the name's rules through the user's answers to saver_, and ends in a report on
 * the files it tried. Handlers started by an event run inside Guarded.
 */
#include "ui/main.h"

#include <array>
#include <exception>
#include <optional>
#include <string>

#include "app/dialog_flags.h"
#include "config/game_folder.h"
#include "files/files.h"
#include "messages/messages.h"
#include "name/name_rules.h"
#include "ui/colour_buttons.h"
#include "ui/wording.h"

std::unique_ptr<TForm1> Form1;

namespace {

using app::Application;
using app::ControlDescription;
using app::ControlKind;
using app::Font;
using app::Rect;
using app::ShowMessage;

constexpr Font kFormFont{"MS Sans Serif", -11, false, false};
constexpr Font kCommandFont{"MS Sans Serif", -13, true, true};

// What a click on a control does: one of the form's handlers, or a colour button's code
// appended to the name.
struct Click {
  // A row sets at most one of the two, and OnClick looks at the handler first. With neither, as
  // for Edit1 and ListBox1, a click does nothing. '\0' means no colour; the digit '0' is a colour
  // of its own.
  void (TForm1::*handler)() = nullptr;
  char colourDigit = '\0';
};

struct Control {
  ControlDescription description;
  Click onClick;
};

// The colour buttons stand side by side, each starting one pixel before the previous ends.
constexpr Control ColourButton(std::size_t index) {
  int left = 0;
  // For index 2 this gives 80 + 40 = 120. For index 7 it gives 384, and that button's 49 pixels
  // end at 433, the width of Edit1.
  for (std::size_t i = 0; i < index; ++i) left += ui::kColourButtons[i].size.width - 1;
  const ui::ColourButton& button = ui::kColourButtons[index];
  return {
      {button.name, ControlKind::SpeedButton, Rect{left, 0, button.size.width, button.size.height},
       "", button.pictureId, 1, kFormFont, true, -1},
      {.colourDigit = button.digit}};
}

// The rects given to it must keep the same one-pixel overlap themselves: the first ends at 97 and
// the next starts at 96, up to the last, which ends at 328 + 105 = 433.
constexpr Control CommandButton(std::string_view name, Rect rect, std::string_view caption,
                                int picture, void (TForm1::*handler)()) {
  return {{name, ControlKind::SpeedButton, rect, caption, picture, 2, kCommandFont, true, -1},
          {.handler = handler}};
}

// The window's fifteen controls, in the order of their indices.
constexpr std::array<Control, 15> kControls = {{
    ColourButton(0),
    ColourButton(1),
    ColourButton(2),
    ColourButton(3),
    ColourButton(4),
    ColourButton(5),
    ColourButton(6),
    ColourButton(7),
    {{"Edit1", ControlKind::Edit, Rect{0, 24, 433, 21}, "", IDB_NONE, 0, kFormFont, true, 0}, {}},
    CommandButton("SpeedButton10", Rect{0, 48, 97, 17}, msg::kQuitCaption, IDB_DOOR,
                  &TForm1::SpeedButton10Click),
    CommandButton("SpeedButton11", Rect{96, 48, 57, 17}, msg::kInfoButtonCaption, IDB_BULB,
                  &TForm1::SpeedButton11Click),
    CommandButton("SpeedButton12", Rect{152, 48, 105, 17}, msg::kHomepageCaption, IDB_GLOBE,
                  &TForm1::SpeedButton12Click),
    CommandButton("SpeedButton13", Rect{256, 48, 73, 17}, msg::kMailCaption, IDB_MAILBOX,
                  &TForm1::SpeedButton13Click),
    CommandButton("SpeedButton9", Rect{328, 48, 105, 17}, msg::kSaveCaption, IDB_TICK,
                  &TForm1::SpeedButton9Click),
    {{"ListBox1", ControlKind::ListBox, Rect{-8, 24, 209, 17}, "", IDB_NONE, 0, kFormFont, false,
      1},
     {}},
}};

// The form reaches both controls by fixed indices, so a row put in before either without moving
// its index stops the build here.
static_assert(kControls[TForm1::kEdit1].description.kind == ControlKind::Edit);
static_assert(kControls[TForm1::kListBox1].description.kind == ControlKind::ListBox);

// Copies in table order, so that an index names the same control in the description and in
// kControls; OnClick depends on it.
constexpr std::array<ControlDescription, kControls.size()> DescriptionsOf(
    const std::array<Control, 15>& all) {
  std::array<ControlDescription, kControls.size()> descriptions{};
  for (std::size_t i = 0; i < all.size(); ++i) descriptions[i] = all[i].description;
  return descriptions;
}

constexpr std::array<ControlDescription, kControls.size()> kControlDescriptions =
    DescriptionsOf(kControls);

// The name field and the eight colour buttons show the preview of the name.
constexpr std::array<std::size_t, 9> kPreviewHotControls = {0, 1, 2, 3, 4, 5, 6, 7, TForm1::kEdit1};

constexpr app::FormDescription kFormDescription{
    msg::kAppTitle,
    435,
    65,
    kFormFont,
    kControlDescriptions,
    app::NamePreview{TForm1::kEdit1, kPreviewHotControls}};

// Runs a handler so that nothing it throws reaches the backend's event loop.
template <class Fn>
void Guarded(Fn&& handler) {
  // An exception derived from std::exception is shown with a text made from it; whatever else is
  // thrown offers none to read and gets the fixed message. What the handler changed before the
  // throw is not undone.
  try {
    handler();
  } catch (const std::exception& error) {
    Application.ShowError(ui::FailureText(error));
  } catch (...) {
    Application.ShowError(msg::kUnknownError);
  }
}

// Says why, when the name may not be saved.
bool Refused(std::string_view text, const name::NameStyle& style) {
  // Just the first broken rule is shown, so a name that breaks two is refused again for the second
  // once the first is mended. True means the user has been told and the caller only has to return.
  const std::optional<name::Breach> broken = name::FirstBrokenRule(text, style);
  if (broken) ShowMessage(ui::RefusalText(text, *broken));
  return broken.has_value();
}

// A question whose Yes may cost the user something: the warning icon, and No the default.
bool AnsweredYes(std::string_view warning) {
  return Application.MessageBox(warning, msg::kQuestionCaption,
                                box::kIconWarning | box::kYesNo | box::kDefaultButton2) ==
         box::kIdYes;
}

}  // namespace

TForm1::TForm1() = default;

const app::FormDescription& TForm1::Description() { return kFormDescription; }

void TForm1::OnShow() {
  Guarded([this] { FormShow(); });
}

void TForm1::OnClick(std::size_t control) {
  // An index past the table is ignored, since operator[] would not check it.
  if (control >= kControls.size()) return;
  const Click& click = kControls[control].onClick;
  if (click.handler != nullptr) {
    // Guarded calls the lambda before it returns, so capturing the local reference is enough.
    Guarded([this, &click] { (this->*click.handler)(); });
  } else if (click.colourDigit != '\0') {
    Guarded([this, &click] { AppendColourCode(click.colourDigit); });
  }
}

void TForm1::FormShow() {
  const std::optional<config::ConfigFile> file = config::FindConfigFile();
  // Without a file there is nothing to load or save into, so the window closes with the style
  // still at its default.
  if (!file) {
    ShowMessage(msg::kNoConfigFile);
    Close();
    return;
  }
  // Chosen before the load, so that the field and the name's rules follow this game even when
  // reading the file fails: a load error is shown, but the window stays open.
  style_ = config::ReadByLaterRelease(*file) ? name::kCaretStyle : name::kEscStyle;
  Edit1.SetColourEscape(style_.escape);
  const config::LoadOutcome loaded = saver_.Load(*file);
  if (loaded.undidInterruptedSave) ShowMessage(msg::kInterruptedSaveUndone);
  if (loaded.error) Application.ShowError(ui::FileErrorText(*loaded.error));
}

void TForm1::AppendColourCode(char digit) {
  const std::string text = name::AppendColourCode(Edit1.Text(), digit, style_);
  Edit1.SetText(text);
  // The code went to the end wherever the caret stood, so the caret follows it there. The text has
  // one byte per character, which makes its size the position after the last one.
  Edit1.SetSelStart(static_cast<int>(text.size()));
}

void TForm1::SpeedButton9Click() {
  const std::string text = Edit1.Text();
  // Checked before the question about white, so that nobody is asked about a name that is refused
  // anyway.
  if (Refused(text, style_)) return;
  if (!name::EndsInWhite(text) &&
      Application.MessageBox(msg::kAddWhiteQuestion, msg::kQuestionCaption,
                             box::kIconInformation | box::kYesNo) == box::kIdYes) {
    // Checked again: the terminator's two bytes may be the ones too many. The field keeps
    // what the user typed, so that the name can be shortened or saved without it.
    const std::string white = name::WithWhiteTerminator(text, style_);
    if (Refused(white, style_)) return;
    Edit1.SetText(white);
  }
  // The field is read again, because it may now hold the white terminator; after a No it still
  // holds the name as typed.
  SaveNameLine(name::NameLine(Edit1.Text()));
}

void TForm1::SaveNameLine(const std::string& line) {
  // Turns the questions of the saver into dialogs; whether and when one is asked is decided there.
  // The object lives on the stack until SaveNameLine returns, so no pointer to it may be kept.
  struct Questions final : config::NameSaveQuestions {
    bool SaveWhileGameRuns() override { return AnsweredYes(msg::kGameRunningQuestion); }
    bool DropAfterNul() override { return AnsweredYes(msg::kDropAfterNulQuestion); }
    bool IntoModsToo(const std::string& mainFolder, const std::vector<std::string>& mods) override {
      // Unlike the two questions above, this one has no warning icon and does not make No the
      // default.
      return Application.MessageBox(ui::ModsQuestionText(mods, mainFolder), msg::kQuestionCaption,
                                    box::kIconQuestion | box::kYesNo) == box::kIdYes;
    }
  } questions;
  ReportSave(saver_.SaveNameLine(line, questions));
}

void TForm1::ReportSave(const std::vector<config::FileSaved>& saved) {
  using Outcome = config::SaveResult::Outcome;
  std::vector<std::string> savedIn;
  // Failures are shown at once, file by file, while the successes are gathered for a single
  // message at the end. A file that failed does not stop the report on the next.
  for (const config::FileSaved& file : saved) {
    if (file.result.undidInterruptedSave) ShowMessage(msg::kInterruptedSaveUndone);
    switch (file.result.outcome) {
      case Outcome::Saved:
        savedIn.push_back(file.file->gameFolder);
        break;
      case Outcome::NoTarget:
        ShowMessage(msg::kNoTargetFile);
        break;
      case Outcome::ReadFailed:
      case Outcome::WriteFailed:
        // Both failed outcomes must carry their error, as it is read here without a test.
        Application.ShowError(ui::FileErrorText(*file.result.error));
        break;
      case Outcome::Declined:
        break;
    }
  }
  // This must come before the list is cleared below, or the save of a single file would pass for
  // none. The size compared there counts the files tried, not those written: with three tried and
  // one written, its folder is still named.
  if (savedIn.empty()) return;
  // One file: the words they always were.
  if (saved.size() == 1) savedIn.clear();
  ShowMessage(ui::SavedText(savedIn));
}

void TForm1::SpeedButton10Click() { Application.Terminate(); }

// The files are looked for afresh, as a save does.
void TForm1::SpeedButton11Click() {
  std::vector<std::string> paths;
  // When no file is found the list stays empty, and the box is shown all the same.
  if (const std::optional<config::ConfigFiles> files = config::FindConfigFiles()) {
    paths.push_back(config::FullPath(files->main));
    for (const config::ConfigFile& mod : files->mods) paths.push_back(config::FullPath(mod));
  }
  Application.MessageBox(ui::InfoText(paths, style_), msg::kInfoCaption,
                         box::kIconInformation | box::kOk);
}

void TForm1::OpenShortcut(std::string_view file, std::string_view missingMessage) {
  const std::string path = files::NativePath(file);
  // Tested first, so that a missing shortcut gives the caller's own message; the path tested is
  // the very one opened.
  if (files::FileExists(path)) {
    Application.backend().ShellOpen(path);
  } else {
    ShowMessage(missingMessage);
  }
}

void TForm1::SpeedButton12Click() { OpenShortcut(msg::kHomepageShortcut, msg::kHomepageMissing); }
void TForm1::SpeedButton13Click() { OpenShortcut(msg::kMailShortcut, msg::kMailMissing); }
