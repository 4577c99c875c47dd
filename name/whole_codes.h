// A colour code is one thing in the name field, where the field shows it as a swatch:
// Backspace right after a code and Delete right before it take the whole code, the caret steps
// over it, and a selection that would cut it in two takes all of it. Without this, Backspace
// after a colour button took only the digit, and the escape left behind took the next key
// typed as its colour.
//
// Typing, pasting and the colour buttons go on as in any field, so text can still leave the
// caret inside a code (a '^' pasted before a digit); the keys then take it out, as here.
//
// A field's own key steps the caret by a character; these rules finish what it did. Whether a
// code starts at a place is known from that character and the next alone (colour_code.h: the
// byte after an escape never starts a code itself), so each rule reads at most two characters
// on each side of the caret and of the selection's other end: a key costs the same in a name
// of any length.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "name/name_style.h"

namespace name {

// What the rules read of a field's text, in the field's own offsets: the bytes of its text,
// which are UTF-8 in one toolkit and code page 1252 in another. A character is one byte in
// code page 1252.
class FieldText {
 public:
  virtual std::size_t Size() const = 0;
  // Where the character before `at` starts (0 < at <= Size()).
  virtual std::size_t CharBefore(std::size_t at) const = 0;
  // Where the character that starts at `at` ends (at < Size()).
  virtual std::size_t CharAfter(std::size_t at) const = 0;
  // The character that starts at `at`, in code page 1252 (at < Size()).
  virtual char Cp1252At(std::size_t at) const = 0;

 protected:
  ~FieldText() = default;
};

// A text in code page 1252, as the name is held.
class Cp1252FieldText final : public FieldText {
 public:
  explicit Cp1252FieldText(std::string_view text) : text_(text) {}
  std::size_t Size() const override { return text_.size(); }
  std::size_t CharBefore(std::size_t at) const override { return at - 1; }
  std::size_t CharAfter(std::size_t at) const override { return at + 1; }
  char Cp1252At(std::size_t at) const override { return text_[at]; }

 private:
  std::string_view text_;
};

// The field's selection: where it was begun and where the caret is; the same place when
// nothing is selected.
struct FieldSelection {
  std::size_t anchor;
  std::size_t caret;

  bool operator==(const FieldSelection&) const = default;
};

// A stretch of the text, from `begin` to before `end`; empty when they are equal.
struct FieldRange {
  std::size_t begin;
  std::size_t end;

  bool operator==(const FieldRange&) const = default;
};

// Where the code that `at` lies inside of starts: `at` is between its escape and the byte
// after it. Nothing when `at` is at the edge of a code or in plain text.
std::optional<std::size_t> CodeAround(const FieldText& text, std::size_t at,
                                      const NameStyle& style);

// The stretch widened at either end that lies inside a code, so that it takes all of it.
FieldRange WholeCodes(const FieldText& text, FieldRange range, const NameStyle& style);

// A selection the pointer made: widened at either end that lies inside a code, so that it
// takes all of it; a caret alone inside a code (a click between the swatch and the byte after
// its escape) goes to the code's end, where what is typed next takes its colour.
FieldSelection WholeCodes(const FieldText& text, FieldSelection selection, const NameStyle& style);

enum class Erasing { Backward, Forward };  // Backspace, Delete

// What Backspace (Backward) or Delete (Forward) erases with this selection (its ends in either
// order): the selection, taking all of any code it would cut; with nothing selected, the
// character before or after the caret, or the whole code there, and the whole code the caret
// lies inside of. Empty where there is nothing to erase.
FieldRange Erased(const FieldText& text, FieldRange selection, Erasing erasing,
                  const NameStyle& style);

enum class Toward { Start, End };

// The selection after the field moved the caret toward the start or the end of the text (by a
// character, a word, or a line), the anchor staying where a selection was extended and going
// with the caret where it was not: a caret that stopped inside a code goes on to the code's
// edge in the same direction, and an anchor inside one takes all of it.
FieldSelection AfterMove(const FieldText& text, FieldSelection moved, Toward toward,
                         const NameStyle& style);

}  // namespace name
