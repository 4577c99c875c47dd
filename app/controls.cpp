/*
 * Works out what part of a speed button is left to draw once the visible edit fields have cut into
 * it. DrawnPart turns the rectangle into edges, passes them through WithoutBand for one edit after
 * another, and turns the result back. Other controls keep their whole rectangle.
 */
#include "app/controls.h"

#include <algorithm>

namespace app {

namespace {

struct Edges {
  int left;
  int top;
  int right;
  int bottom;
};

Edges EdgesOf(const Rect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

Rect RectOf(const Edges& e) { return {e.left, e.top, e.right - e.left, e.bottom - e.top}; }

// What is left of `own` where `over` covers a band along one of its edges.
Edges WithoutBand(Edges own, const Edges& over) {
  // The overlap of the two; right and bottom are exclusive, so rectangles that merely touch leave
  // it empty.
  const Edges both{std::max(own.left, over.left), std::max(own.top, over.top),
                   std::min(own.right, over.right), std::min(own.bottom, over.bottom)};
  if (both.left >= both.right || both.top >= both.bottom) return own;
  const bool acrossTheWidth = both.left == own.left && both.right == own.right;
  const bool acrossTheHeight = both.top == own.top && both.bottom == own.bottom;
  // With a button from 10 to 30 and an edit across its width from 29 down, the bottom becomes 29.
  // A button covered entirely also lands here and ends with height 0.
  if (acrossTheWidth && both.bottom == own.bottom) {
    own.bottom = both.top;
  } else if (acrossTheWidth && both.top == own.top) {
    own.top = both.bottom;
  } else if (acrossTheHeight && both.right == own.right) {
    own.right = both.left;
  } else if (acrossTheHeight && both.left == own.left) {
    own.left = both.right;
  }
  return own;
}

}  // namespace

Rect DrawnPart(const FormDescription& form, std::size_t control) {
  const ControlDescription& own = form.controls[control];
  if (own.kind != ControlKind::SpeedButton) return own.rect;
  Edges drawn = EdgesOf(own.rect);
  for (const ControlDescription& other : form.controls) {
    if (other.kind == ControlKind::Edit && other.visible) {
      drawn = WithoutBand(drawn, EdgesOf(other.rect));
    }
  }
  return RectOf(drawn);
}

}  // namespace app
