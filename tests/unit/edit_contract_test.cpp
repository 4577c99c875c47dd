// What the backends promise the form about its edit field, on the headless backend: the calls
// on an index that is not an edit control's, and the colour escape before the form sets one.
#include <gtest/gtest.h>

#include <string>

#include "name/name_style.h"
#include "tests/unit/form_fixture.h"

namespace {

using namespace testing_support;

class EditContract : public FormTest {
 protected:
  void SetUp() override { game.Write(std::string(kBaseq3), "seta a 1\n"); }
};

TEST_F(EditContract, ThrowsOnAnythingButAnEditAndChangesNothing) {
  Start();
  Type("Player");
  const std::size_t notEdits[] = {0, MainWindow::kSaveButton,
                                  MainWindow::Description().controls.size()};
  for (const std::size_t control : notEdits) {
    SCOPED_TRACE(control);
    EXPECT_THROW(backend.EditText(control), app::NotAnEditControl);
    EXPECT_THROW(backend.SetEditText(control, "X"), app::NotAnEditControl);
    EXPECT_THROW(backend.EditSelStart(control), app::NotAnEditControl);
    EXPECT_THROW(backend.SetEditSelStart(control, 1), app::NotAnEditControl);
    EXPECT_THROW(backend.SetEditColourEscape(control, '^'), app::NotAnEditControl);
  }
  EXPECT_EQ(window->nameField.Text(), "Player");
  EXPECT_EQ(window->nameField.SelStart(), 6);
}

// Until the form has looked at the game folder, codes are drawn in the early releases' style.
TEST_F(EditContract, FieldStartsWithTheEscOfTheEarlyReleases) {
  Create();
  EXPECT_EQ(backend.EditColourEscape(MainWindow::kNameField), name::kEscStyle.escape);
}

}  // namespace
