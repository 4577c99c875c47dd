/*
 * Shows a modal message box and returns the id of the button pressed, or a preset answer if it is
 * closed another way. The text is converted to UTF-8, escaped for FLTK, broken where a word is too
 * wide and then measured; the sizes of text, icon and buttons fix the window's size before a
 * widget is made. Each button carries a Choice pointing at the dialog's local answer: pressing it
 * stores the id and hides the window, which ends the nested event loop.
 */
#include "backends/fltk/message_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialog_flags.h"
#include "backends/fltk/long_words.h"
#include "messages/messages.h"
#include "text/cp1252_codec.h"

namespace backends {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kMaxTextWidth = 380;
constexpr int kMinWidth = 220;
constexpr Fl_Font kTextFont = FL_HELVETICA;
constexpr int kTextSize = 14;
// FLTK draws a left-aligned label this far inside its widget, and wraps it that much earlier.
constexpr int kLabelInset = 3;

struct Icon {
  const char* mark;
  Fl_Color face;
  Fl_Color ink;
};

// The marks a Windows message box shows for each icon flag.
const Icon* IconFor(unsigned flags) {
  static const Icon kError{"X", FL_RED, FL_WHITE};
  static const Icon kQuestion{"?", FL_WHITE, FL_BLUE};
  static const Icon kWarning{"!", FL_YELLOW, FL_BLACK};
  static const Icon kInformation{"i", FL_WHITE, FL_BLUE};
  // The icon bits are compared as one value, so at most one icon is chosen; null makes the layout
  // leave out the icon's column.
  switch (flags & box::kIconMask) {
    case box::kIconError:
      return &kError;
    case box::kIconQuestion:
      return &kQuestion;
    case box::kIconWarning:
      return &kWarning;
    case box::kIconInformation:
      return &kInformation;
    default:
      return nullptr;
  }
}

// FLTK reads '@' in a label as the start of a symbol; doubled it stands for itself.
std::string LabelText(std::string_view cp1252) {
  std::string label;
  // Going byte by byte cannot split a character: in UTF-8 the byte '@' never occurs inside a
  // longer sequence.
  for (char c : text::Cp1252ToUtf8(cp1252)) {
    label += c;
    if (c == '@') label += '@';
  }
  return label;
}

// What a button answers, and where the answer goes.
struct Choice {
  int id;
  int* answer;
};

void OnChoice(Fl_Widget* button, void* data) {
  const Choice* choice = static_cast<const Choice*>(data);
  *choice->answer = choice->id;
  button->window()->hide();
}

}  // namespace

int RunMessageDialog(std::string_view text, std::string_view caption, unsigned flags,
                     bool withIcon) {
  const bool yesNo = (flags & box::kButtonsMask) == box::kYesNo;
  const Icon* icon = withIcon ? IconFor(flags) : nullptr;

  // fl_width and fl_measure use the current font, so it must be set first and match the message
  // label's font below, or the text would wrap differently than measured.
  fl_font(kTextFont, kTextSize);
  const std::string label =
      WithLongWordsBroken(LabelText(text), kMaxTextWidth, [](std::string_view character) {
        if (character == "@@") character = "@";
        return fl_width(character.data(), static_cast<int>(character.size()));
      });
  // Goes in as the wrapping width and comes back as the width the wrapped text really takes, so
  // short texts give a narrower window.
  int textWidth = kMaxTextWidth;
  int textHeight = 0;
  fl_measure(label.c_str(), textWidth, textHeight, 1);

  const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
  const int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
  const int buttonCount = yesNo ? 2 : 1;
  const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kMargin;
  // Two buttons need 2 * 80 + 12 = 172, or 196 with margins, so a short question still gets 220;
  // text 380 wide beside an icon gives 64 + 380 + 12 = 456.
  const int width =
      std::max({kMinWidth, textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin});
  const int height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;

  const std::string title = text::Cp1252ToUtf8(caption);
  // Widgets created from here to end() become the window's children, and it deletes them when it
  // goes out of scope.
  Fl_Double_Window window(width, height);
  window.copy_label(title.c_str());
  window.xclass("tagsmith");

  if (icon) {
    Fl_Box* mark = new Fl_Box(FL_OVAL_BOX, kMargin, kMargin, kIconSize, kIconSize, icon->mark);
    mark->color(icon->face);
    mark->labelcolor(icon->ink);
    mark->labelfont(FL_TIMES_BOLD);
    mark->labelsize(28);
  }
  Fl_Box* message = new Fl_Box(textLeft - kLabelInset, kMargin + (bodyHeight - textHeight) / 2,
                               textWidth + 2 * kLabelInset, textHeight);
  message->copy_label(label.c_str());
  message->labelfont(kTextFont);
  message->labelsize(kTextSize);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);

  // Buttons centred under the text, in Windows' order: Yes before No. Escape and the close
  // box leave the answer as it starts: No, or OK where OK is all there is.
  int answer = yesNo ? box::kIdNo : box::kIdOk;
  const Choice yes{box::kIdYes, &answer};
  const Choice no{box::kIdNo, &answer};
  const Choice ok{box::kIdOk, &answer};
  struct Button {
    std::string label;  // '&' marks the letter that presses it, as on Windows
    const Choice* choice;
  };
  std::vector<Button> buttons;
  if (yesNo) {
    buttons = {{"&" + LabelText(msg::kYesButton), &yes}, {"&" + LabelText(msg::kNoButton), &no}};
  } else {
    buttons = {{LabelText(msg::kOkButton), &ok}};
  }
  // Index 1 is No in the list above; a box with only OK ignores the default-button bits.
  const std::size_t defaultButton =
      yesNo && (flags & box::kDefaultButtonMask) == box::kDefaultButton2 ? 1 : 0;
  Fl_Button* focus = nullptr;
  int left = (width - buttonsWidth) / 2;
  const int top = height - kMargin - kButtonHeight;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Fl_Button* button = i == defaultButton
                            ? new Fl_Return_Button(left, top, kButtonWidth, kButtonHeight)
                            : new Fl_Button(left, top, kButtonWidth, kButtonHeight);
    button->copy_label(buttons[i].label.c_str());
    // FLTK's callback data is a plain void pointer, hence the cast; OnChoice reads the Choice as
    // const.
    button->callback(OnChoice, const_cast<Choice*>(buttons[i].choice));
    if (i == defaultButton) focus = button;
    left += kButtonWidth + kMargin;
  }
  window.end();

  window.callback([](Fl_Widget* widget, void*) { widget->hide(); });
  // Must come before show() to take effect. While the loop below waits, FLTK still runs timers and
  // redraws other windows, so the program's callbacks can run before this function returns.
  window.set_modal();
  window.position((Fl::w() - width) / 2 + Fl::x(), (Fl::h() - height) / 2 + Fl::y());
  window.show();
  if (focus) focus->take_focus();
  while (window.shown()) Fl::wait();
  return answer;
}

}  // namespace backends
