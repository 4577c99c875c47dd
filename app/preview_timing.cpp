/*
 * Keeps the preview's state as flags that the event methods update, and drives the display from
 * them. PointerMoved starts the wait, TimerEnded turns it into a shown preview, and Hide is the
 * one way back from either. The wait and the shown preview exclude each other.
 */
#include "app/preview_timing.h"

#include <algorithm>

namespace app {

PreviewTiming::PreviewTiming(PreviewDisplay& display, const NamePreview& preview)
    : display_(display), preview_(preview) {}

bool PreviewTiming::IsHot(std::optional<std::size_t> control) const {
  return control && std::ranges::find(preview_.hotControls, *control) != preview_.hotControls.end();
}

void PreviewTiming::PointerMoved(std::optional<std::size_t> control) {
  overHotControl_ = IsHot(control);
  if (!overHotControl_) {
    Hide();
  } else if (!shown_) {
    // A rest, not a pass: every move starts the wait again.
    display_.StartPreviewTimer(kRestMilliseconds);
    resting_ = true;
  }
}

void PreviewTiming::TimerEnded() {
  if (!resting_) return;  // stopped while its end was already on its way
  resting_ = false;
  // Focus and name are judged when the wait ends, not when it starts. If the test fails nothing is
  // retried: only another move over a hot control starts a new wait.
  if (overHotControl_ && fieldFocused_ && HasSomethingToShow() && !shown_) {
    shown_ = true;
    display_.ShowPreview();
  }
}

void PreviewTiming::FieldFocusChanged(bool focused) {
  fieldFocused_ = focused;
  if (!focused) Hide();
}

void PreviewTiming::NameChanged(bool empty) {
  nameEmpty_ = empty;
  // Set for an emptied field too, and before Hide, so the current name does not return once the
  // field has been changed.
  nameChanged_ = true;
  if (!shown_) return;
  if (empty) {
    Hide();
  } else {
    display_.RedrawPreview();
  }
}

void PreviewTiming::SetCurrentName(std::string_view label, std::string_view name,
                                   std::string_view hint) {
  // Label and hint are kept as views, so their text must outlive this object; the name is copied.
  currentLabel_ = label;
  currentName_ = name;
  currentHint_ = hint;
  if (shown_) display_.RedrawPreview();
}

std::optional<PreviewTiming::CurrentName> PreviewTiming::GivenCurrentName() const {
  if (currentLabel_.empty()) return std::nullopt;
  return CurrentName{currentLabel_, currentName_, currentHint_};
}

std::optional<PreviewTiming::CurrentName> PreviewTiming::ShownCurrentName() const {
  if (nameChanged_) return std::nullopt;
  return GivenCurrentName();
}

void PreviewTiming::WindowMoved() { Hide(); }

void PreviewTiming::WindowClosed() { Hide(); }

void PreviewTiming::BeforeDialog() { Hide(); }

void PreviewTiming::Hide() {
  if (resting_) {
    // Both flags are cleared before the display is called, so an event raised from within that
    // call finds nothing left to undo.
    resting_ = false;
    display_.StopPreviewTimer();
  }
  if (shown_) {
    shown_ = false;
    display_.HidePreview();
  }
}

}  // namespace app
