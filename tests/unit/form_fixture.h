// Runs the main window on the headless backend inside a temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_flags.h"
#include "app/program.h"
#include "backends/headless/headless_backend.h"
#include "messages/messages.h"
#include "tests/unit/game_folder.h"
#include "ui/main_window.h"

// The home both engines keep on this system: release 1.32's ~/.q3a (which the maintained
// engine keeps using while its XDG folder does not exist), or %APPDATA%\Quake3 on Windows.
#if defined(_WIN32)
#define HOME_GAME "~/Quake3"
#else
#define HOME_GAME "~/.q3a"
#endif

namespace testing_support {

using Dialog = backends::HeadlessBackend::Dialog;
using ui::MainWindow;

inline constexpr std::string_view kBaseq3 = "baseq3/q3config.cfg";
inline constexpr std::string_view kDemoq3 = "demoq3/q3config.cfg";

class FormTest : public ::testing::Test {
 protected:
  // Makes the program and its main window, not yet shown.
  void Create() {
    program.emplace(backend);
    window.emplace(*program);
  }

  // Makes the window and shows it, which loads the configuration file.
  void Start() {
    Create();
    backend.Show();
  }

  // Clicks the control with this index, as the user would.
  void Click(std::size_t control) { backend.Click(control); }
  // Clicks the colour button of this digit.
  void ClickColour(char digit) { Click(MainWindow::ColourButton(digit)); }

  // Types at the end of the name field.
  void Type(std::string_view text) {
    window->nameField.SetText(window->nameField.Text() + std::string(text));
    window->nameField.SetSelStart(static_cast<int>(window->nameField.Text().size()));
  }

  // The configuration file's lines as the window holds them, CR LF after each.
  std::string_view LinesText() const { return window->lines().Items().Text(); }

  // Clicks "Speichern", answering the questions that come up in turn.
  void Save(const std::vector<int>& answers = {}) {
    backend.answers.assign(answers.begin(), answers.end());
    backend.dialogs.clear();
    Click(MainWindow::kSaveButton);
    EXPECT_TRUE(backend.answers.empty()) << "a scripted answer was not asked for";
  }

  // A path of the start folder, or of the fake home where it starts with "~/"; with '/'.
  const TemporaryFolder& FolderOf(std::string_view& path) const {
    if (!path.starts_with("~/")) return game;
    path.remove_prefix(2);
    return game.home();
  }
  // (The folder first: it takes the "~/" off the path.)
  void WriteAt(std::string_view path, std::string_view bytes) const {
    const TemporaryFolder& folder = FolderOf(path);
    folder.Write(path, bytes);
  }
  std::string ReadAt(std::string_view path) const {
    const TemporaryFolder& folder = FolderOf(path);
    return folder.Read(path);
  }
  std::filesystem::path PathOf(std::string_view path) const {
    const TemporaryFolder& folder = FolderOf(path);
    return folder.root() / path;
  }

  // What the Info box says below its own line: the files a save writes (the main one first,
  // and again on its own) and the line of its colour codes; none when it says no more.
  struct InfoLines {
    std::string file;
    std::vector<std::string> files;
    std::string codes;
  };
  std::optional<InfoLines> ClickInfo() {
    backend.dialogs.clear();
    Click(MainWindow::kInfoButton);
    EXPECT_EQ(backend.dialogs.size(), 1u);
    if (backend.dialogs.empty()) return std::nullopt;
    const std::string& text = backend.dialogs[0].text;
    if (text == msg::kInfoText) return std::nullopt;
    const std::string head = std::string(msg::kInfoText) + "\n\n";
    const std::size_t lineEnd = text.rfind('\n');
    const std::string named =
        lineEnd > head.size() ? text.substr(head.size(), lineEnd - head.size()) : "";
    // One file after its word; several under theirs, a line each after the list's bullet.
    const std::string bullet = "\x95\xA0";
    InfoLines lines{{}, {}, text.substr(lineEnd + 1)};
    if (text.starts_with(head) && named.starts_with(msg::kInfoFile)) {
      lines.files.push_back(named.substr(msg::kInfoFile.size()));
    } else if (text.starts_with(head) && named.starts_with(std::string(msg::kInfoFiles) + "\n")) {
      std::size_t at = msg::kInfoFiles.size();
      while (at < named.size() && named.compare(at, bullet.size() + 1, "\n" + bullet) == 0) {
        const std::size_t next = std::min(named.find('\n', at + 1), named.size());
        lines.files.push_back(named.substr(at + 1 + bullet.size(), next - at - 1 - bullet.size()));
        at = next;
      }
    }
    if (lines.files.empty()) {
      ADD_FAILURE() << "the Info box says " << text;
      return std::nullopt;
    }
    lines.file = lines.files.front();
    return lines;
  }

  // The texts of the dialogs shown since the last Save(), in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Dialog& dialog : backend.dialogs) texts.push_back(dialog.text);
    return texts;
  }

  GameFolder game;
  backends::HeadlessBackend backend;
  // Made by Create(); they go before the backend.
  std::optional<app::Program> program;
  std::optional<MainWindow> window;
};

}  // namespace testing_support
