// Prints the main window's layout, the colour buttons' colours and the texts the end-to-end
// scenarios look for, as JSON (UTF-8), so that the scenarios read them from the one table
// each lives in instead of keeping copies: the fixed texts by their names in messages.h, and
// the refusals of the names the scenarios type, as the form words them.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "messages/messages.h"
#include "name/colour_runs.h"
#include "name/colours.h"
#include "name/name_rules.h"
#include "name/name_style.h"
#include "text/cp1252_codec.h"
#include "ui/main_window.h"
#include "ui/wording.h"

namespace {

std::string Quoted(std::string_view cp1252) {
  std::string out = "\"";
  for (const char c : text::Cp1252ToUtf8(cp1252)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* KindName(app::ControlKind kind) {
  switch (kind) {
    case app::ControlKind::SpeedButton:
      return "SpeedButton";
    case app::ControlKind::Edit:
      return "Edit";
  }
  return "";
}

// The colour a control appends, if it is a colour button.
const name::Colour* ColourOf(std::size_t control) {
  for (const name::Colour& colour : name::kColours) {
    if (ui::MainWindow::ColourButton(colour.digit) == control) return &colour;
  }
  return nullptr;
}

void PrintControl(const app::ControlDescription& c, std::size_t index) {
  std::printf(
      "    {\"kind\": \"%s\", \"left\": %d, \"top\": %d, \"width\": %d, "
      "\"height\": %d, \"caption\": %s, \"visible\": %s",
      KindName(c.kind), c.rect.left, c.rect.top, c.rect.width, c.rect.height,
      Quoted(c.caption).c_str(), c.visible ? "true" : "false");
  if (const name::Colour* colour = ColourOf(index)) {
    const std::string code{name::kEscStyle.escape, colour->digit};
    std::printf(", \"colour\": {\"word\": %s, \"code\": %s, \"letters\": [%d, %d, %d]}",
                Quoted(colour->word).c_str(), Quoted(code).c_str(), colour->letters.red,
                colour->letters.green, colour->letters.blue);
  }
  std::printf("}");
}

struct NamedText {
  const char* key;
  std::string_view text;
};

// The texts the scenarios need, by the name they have in messages.h.
constexpr NamedText kTexts[] = {
    {"kAppTitle", msg::kAppTitle},
    {"kNoConfigFile", msg::kNoConfigFile},
    {"kAlsoLookedIn", msg::kAlsoLookedIn},
    {"kListItem", msg::kListItem},
    {"kNoConfigFileAdviceLinux", msg::kNoConfigFileAdviceLinux},
    {"kNoConfigFileAdviceWindows", msg::kNoConfigFileAdviceWindows},
    {"kAddressNotOpened", msg::kAddressNotOpened},
    {"kFolderMissing", msg::kFolderMissing},
    {"kNotAFolder", msg::kNotAFolder},
    {"kGameRunningQuestion", msg::kGameRunningQuestion},
    {"kInfoFile", msg::kInfoFile},
    {"kInfoFiles", msg::kInfoFiles},
    {"kInfoEscCodes", msg::kInfoEscCodes},
    {"kInfoCaretCodes", msg::kInfoCaretCodes},
    {"kEnterNameFirst", msg::kEnterNameFirst},
    {"kAddWhiteQuestion", msg::kAddWhiteQuestion},
    {"kQuestionCaption", msg::kQuestionCaption},
    {"kNameSaved", msg::kNameSaved},
    {"kInfoCaption", msg::kInfoCaption},
    {"kInfoText", msg::kInfoText},
    {"kHomepageShortcut", msg::kHomepageShortcut},
    {"kHomepageMissing", msg::kHomepageMissing},
    {"kMailShortcut", msg::kMailShortcut},
    {"kMailMissing", msg::kMailMissing},
    {"kNameSetAtStartQuestion", msg::kNameSetAtStartQuestion},
    {"kOneModQuestion", msg::kOneModQuestion},
    {"kSavedInFolders", msg::kSavedInFolders},
    {"kAnd", msg::kAnd},
    {"kCurrentNameFromAutoexecLabel", msg::kCurrentNameFromAutoexecLabel},
    {"kCommandBufferQuestion", msg::kCommandBufferQuestion},
};

// The refused names the scenarios type, in a folder of the early releases.
constexpr std::string_view kRefusedNames[] = {"a;quit"};

}  // namespace

int main() {
  const app::FormDescription& form = ui::MainWindow::Description();
  std::printf("{\n  \"caption\": %s,\n  \"clientWidth\": %d,\n  \"clientHeight\": %d,\n",
              Quoted(form.caption).c_str(), form.clientWidth, form.clientHeight);
  std::printf("  \"controls\": [\n");
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    PrintControl(form.controls[i], i);
    std::printf(i + 1 < form.controls.size() ? ",\n" : "\n");
  }
  const name::Rgb ground = name::kPreviewGround;
  std::printf("  ],\n  \"previewGround\": [%d, %d, %d],\n", ground.red, ground.green, ground.blue);
  std::printf("  \"messages\": {\n");
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    std::printf("    \"%s\": %s%s\n", kTexts[i].key, Quoted(kTexts[i].text).c_str(),
                i + 1 < std::size(kTexts) ? "," : "");
  }
  std::printf("  },\n  \"refusals\": {\n");
  for (std::size_t i = 0; i < std::size(kRefusedNames); ++i) {
    const std::string_view typed = kRefusedNames[i];
    const std::optional<name::Breach> breach = name::FirstBrokenRule(typed, name::kEscStyle);
    if (!breach) {
      std::fprintf(stderr, "the name %s is not refused\n", std::string(typed).c_str());
      return 1;
    }
    const std::string text = ui::RefusalText(typed, *breach);
    std::printf("    %s: %s%s\n", Quoted(typed).c_str(), Quoted(text).c_str(),
                i + 1 < std::size(kRefusedNames) ? "," : "");
  }
  // What a save in a folder of baseq3, cpma and defrag says, as the form words it.
  std::printf("  },\n  \"mods\": {\n    \"question\": %s,\n    \"saved\": %s\n",
              Quoted(ui::ModsQuestionText({"cpma", "defrag"}, "baseq3")).c_str(),
              Quoted(ui::SavedText({"baseq3", "cpma", "defrag"})).c_str());
  std::printf("  }\n}\n");
  return 0;
}
