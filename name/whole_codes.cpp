/*
 * Moves carets, selections and erasures off the middle of a colour code. The functions keep no
 * state and only compute places from the text they are given. CodeStartsAt puts a pair of
 * characters to CodeColourAt, and CodeAround asks it one character back to learn whether a place
 * splits a code. Outside turns that answer into a move to one edge, which WholeCodes and AfterMove
 * use, while Erased builds its range from the two tests directly.
 */
#include "name/whole_codes.h"

#include <algorithm>

#include "name/colour_code.h"

namespace name {

namespace {

bool CodeStartsAt(const FieldText& text, std::size_t at, const NameStyle& style) {
  // Both bounds checks must come first: CharAfter and Cp1252At accept only a place before the end.
  if (at >= text.Size()) return false;
  const std::size_t next = text.CharAfter(at);
  if (next >= text.Size()) return false;
  const char pair[2] = {text.Cp1252At(at), text.Cp1252At(next)};
  return CodeColourAt(std::string_view(pair, 2), 0, style).has_value();
}

// Where a place inside a code goes to leave it: the code's start or its end.
std::size_t OutOfCode(const FieldText& text, std::size_t inside, std::size_t start, Toward toward) {
  // `inside` is where the code's second character starts, so the code ends where that character
  // does.
  return toward == Toward::Start ? start : text.CharAfter(inside);
}

// The place moved out of a code it lies inside of, toward one end; else where it is.
std::size_t Outside(const FieldText& text, std::size_t at, Toward toward, const NameStyle& style) {
  const std::optional<std::size_t> start = CodeAround(text, at, style);
  return start ? OutOfCode(text, at, *start, toward) : at;
}

}  // namespace

std::optional<std::size_t> CodeAround(const FieldText& text, std::size_t at,
                                      const NameStyle& style) {
  if (at == 0 || at >= text.Size()) return std::nullopt;
  const std::size_t before = text.CharBefore(at);
  if (!CodeStartsAt(text, before, style)) return std::nullopt;
  return before;
}

FieldRange WholeCodes(const FieldText& text, FieldRange range, const NameStyle& style) {
  const std::size_t begin = std::min(range.begin, range.end);
  const std::size_t end = std::max(range.begin, range.end);
  return {Outside(text, begin, Toward::Start, style), Outside(text, end, Toward::End, style)};
}

FieldSelection WholeCodes(const FieldText& text, FieldSelection selection, const NameStyle& style) {
  // A bare caret can't go through the range overload, which would select the code: in "a^1b", 2 to
  // 2 becomes 1 to 3, while here the caret goes to 3.
  if (selection.anchor == selection.caret) {
    const std::size_t caret = Outside(text, selection.caret, Toward::End, style);
    return {caret, caret};
  }
  const FieldRange whole = WholeCodes(text, FieldRange{selection.anchor, selection.caret}, style);
  return selection.anchor < selection.caret ? FieldSelection{whole.begin, whole.end}
                                            : FieldSelection{whole.end, whole.begin};
}

FieldRange Erased(const FieldText& text, FieldRange selection, Erasing erasing,
                  const NameStyle& style) {
  if (selection.begin != selection.end) return WholeCodes(text, selection, style);
  const std::size_t at = selection.begin;
  if (const std::optional<std::size_t> start = CodeAround(text, at, style)) {
    return {*start, text.CharAfter(at)};
  }
  if (erasing == Erasing::Backward) {
    if (at == 0) return {at, at};
    const std::size_t before = text.CharBefore(at);
    if (before > 0) {
      const std::size_t code = text.CharBefore(before);
      // Backspace at 3 in "a^1" has `before` at 2 and finds the code at 1, so 1 to 3 goes.
      if (CodeStartsAt(text, code, style)) return {code, at};
    }
    return {before, at};
  }
  if (at >= text.Size()) return {at, at};
  const std::size_t after = text.CharAfter(at);
  // The second CharAfter stays in bounds, since a code starts at `at` only when `after` is before
  // the end.
  return {at, CodeStartsAt(text, at, style) ? text.CharAfter(after) : after};
}

FieldSelection AfterMove(const FieldText& text, FieldSelection moved, Toward toward,
                         const NameStyle& style) {
  const std::size_t caret = Outside(text, moved.caret, toward, style);
  // Compared with the caret as the field left it, not the adjusted one.
  if (moved.anchor == moved.caret) return {caret, caret};
  // The anchor widens the selection away from the caret.
  const Toward away = moved.anchor < caret ? Toward::Start : Toward::End;
  return {Outside(text, moved.anchor, away, style), caret};
}

}  // namespace name
