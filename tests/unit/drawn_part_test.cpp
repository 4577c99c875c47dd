// Where the controls of the main window overlap, which one draws the shared pixels: the name
// field's frame lies over the colour buttons' bottom row, hovered or not.
#include <gtest/gtest.h>

#include <string>

#include "app/controls.h"
#include "ui/main_window.h"

namespace {

using ui::MainWindow;

TEST(DrawnPart, TheFieldsFrameLiesOverTheColourButtons) {
  const app::FormDescription& form = MainWindow::Description();
  const app::Rect field = form.controls[MainWindow::kNameField].rect;
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i));
    const app::Rect own = form.controls[i].rect;
    const app::Rect drawn = app::DrawnPart(form, i);
    EXPECT_EQ(drawn.left, own.left);
    EXPECT_EQ(drawn.top, own.top);
    EXPECT_EQ(drawn.width, own.width);
    const bool overField = own.top < field.top && own.top + own.height > field.top;
    EXPECT_EQ(drawn.height, overField ? field.top - own.top : own.height);
  }
  // The colour buttons do overlap the field, and keep all but that row.
  EXPECT_EQ(app::DrawnPart(form, MainWindow::ColourButton('0')).height, 24);
}

}  // namespace
