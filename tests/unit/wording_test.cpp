// The German words for what the layers below the form report.
#include "ui/wording.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "tests/unit/case_name.h"

namespace {

using Kind = files::FileError::Kind;

struct FileErrorCase {
  const char* name;
  Kind kind;
  std::string text;
};

class FileErrorText : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(FileErrorText, NamesTheStepInThePlatformsWords) {
  EXPECT_EQ(ui::FileErrorText({GetParam().kind, "baseq3/q3config.cfg"}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileErrorText,
    ::testing::Values(FileErrorCase{"Open", Kind::Open,
                                    "Datei baseq3/q3config.cfg kann nicht ge\xF6"
                                    "ffnet werden"},
                      FileErrorCase{"Create", Kind::Create,
                                    "Datei baseq3/q3config.cfg kann nicht erstellt werden"},
                      FileErrorCase{"Replace", Kind::Replace,
                                    "Datei baseq3/q3config.cfg kann nicht erstellt werden"},
                      FileErrorCase{"Write", Kind::Write, "Stream-Write-Fehler"},
                      FileErrorCase{"Flush", Kind::Flush, "Stream-Write-Fehler"}),
    CaseName());

// The library's English texts never reach the error box.
TEST(FailureText, IsGermanWhateverTheLibrarySaid) {
  EXPECT_EQ(ui::FailureText(std::bad_alloc()), "Zu wenig Arbeitsspeicher");
  EXPECT_EQ(ui::FailureText(std::bad_array_new_length()), "Zu wenig Arbeitsspeicher");
  EXPECT_EQ(ui::FailureText(std::length_error("basic_string::_M_create")), "Unbekannter Fehler");
}

}  // namespace
