#include "backends/fltk/flat_button.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <utility>

namespace backends {

namespace {

// Between the picture and the caption, as the original buttons space them.
constexpr int kSpacing = 4;

}  // namespace

FlatButton::FlatButton(int x, int y, int w, int h, std::unique_ptr<Picture> picture,
                       std::string caption, FltkFont captionFont, std::function<void()> onClick)
    : Fl_Widget(x, y, w, h),
      picture_(std::move(picture)),
      caption_(std::move(caption)),
      captionFont_(captionFont),
      onClick_(std::move(onClick)) {
  box(FL_FLAT_BOX);
  clear_visible_focus();
}

int FlatButton::handle(int event) {
  switch (event) {
    case FL_ENTER:
      hovered_ = true;
      redraw();
      return 1;
    case FL_LEAVE:
      hovered_ = false;
      redraw();
      return 1;
    case FL_PUSH:
      if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
      held_ = inside_ = true;
      redraw();
      return 1;
    case FL_DRAG: {
      const bool inside = Fl::event_inside(this) != 0;
      if (inside != inside_) {
        inside_ = inside;
        redraw();
      }
      return 1;
    }
    case FL_RELEASE: {
      if (!held_) return 0;
      const bool fire = Fl::event_inside(this) != 0;
      held_ = inside_ = false;
      hovered_ = fire;
      redraw();
      if (fire && onClick_) onClick_();
      return 1;
    }
    case FL_FOCUS:
    case FL_UNFOCUS:
      return 0;
    default:
      return Fl_Widget::handle(event);
  }
}

void FlatButton::draw() {
  fl_push_clip(drawn_.x, drawn_.y, drawn_.w, drawn_.h);
  draw_box(FL_FLAT_BOX, color());
  // The word pictures are taller than their buttons: what overhangs is cut off.
  fl_push_clip(x(), y(), w(), h());
  if (caption_.empty()) {
    DrawPictureOnly();
  } else {
    DrawCaptioned();
  }
  fl_pop_clip();
  // The border goes over the face, so a picture never hides it.
  if (held_ && inside_) {
    draw_box(FL_THIN_DOWN_FRAME, color());
  } else if (hovered_ || held_) {
    draw_box(FL_THIN_UP_FRAME, color());
  }
  fl_pop_clip();
}

// Pressed, the face moves by a pixel as a pushed button's does.
int FlatButton::PressShift() const { return held_ && inside_ ? 1 : 0; }

void FlatButton::DrawPictureOnly() {
  if (!picture_) return;
  const int shift = PressShift();
  Fl_RGB_Image& image = picture_->image();
  image.draw(x() + (w() - image.w()) / 2 + shift, y() + (h() - image.h()) / 2 + shift);
}

void FlatButton::DrawCaptioned() {
  const int shift = PressShift();
  const int pictureWidth = picture_ ? picture_->image().w() : 0;
  const int gap = picture_ ? kSpacing : 0;

  // The largest size up to the designed one at which picture and caption fit the face.
  int size = captionFont_.size;
  for (; size > 6; --size) {
    fl_font(captionFont_.face, size);
    if (fl_height() <= h() && pictureWidth + gap + fl_width(caption_.c_str()) <= w() - 4) break;
  }
  fl_font(captionFont_.face, size);
  const int textWidth = static_cast<int>(fl_width(caption_.c_str()) + 0.5);
  const int left = x() + (w() - pictureWidth - gap - textWidth) / 2 + shift;

  if (picture_) {
    Fl_RGB_Image& image = picture_->image();
    image.draw(left, y() + (h() - image.h()) / 2 + shift);
  }
  const int textLeft = left + pictureWidth + gap;
  const int baseline = y() + (h() + fl_height()) / 2 - fl_descent() + shift;
  fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
  fl_draw(caption_.c_str(), textLeft, baseline);
  if (captionFont_.underline) {
    const int underline = std::min(baseline + 1, y() + h() - 2);
    fl_line(textLeft, underline, textLeft + textWidth - 1, underline);
  }
}

}  // namespace backends
