// A path as the program's text: on POSIX systems read as UTF-8, on Windows the ANSI path as
// it is. Byte escapes on both sides: the compiler stores plain literals in code page 1252.
#include "text/path_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/case_name.h"

namespace {

struct PathCase {
  const char* name;
  std::string path;  // the system's bytes on POSIX
  std::string text;  // code page 1252
};

class PathAsText : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathAsText, ShowsEveryPathAsTheCharactersItHolds) {
#if defined(_WIN32)
  EXPECT_EQ(text::PathAsText(GetParam().path), GetParam().path);
#else
  EXPECT_EQ(text::PathAsText(GetParam().path), GetParam().text);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathAsText,
    ::testing::Values(
        PathCase{"Ascii", "/home/player/.q3a/baseq3/q3config.cfg",
                 "/home/player/.q3a/baseq3/q3config.cfg"},
        PathCase{"GermanLetters", "/home/j\xC3\xBCrgen/Spie\xC3\x9F", "/home/j\xFCrgen/Spie\xDF"},
        PathCase{"CharactersOfTheCodePagesHighRow", "/\xE2\x82\xAC/\xE2\x80\x9EZitat\xE2\x80\x9C",
                 "/\x80/\x84Zitat\x93"},
        // U+0081 stands for the byte the code page leaves undefined, as in the FLTK edge.
        PathCase{"C1Character", "/a\xC2\x81", "/a\x81"},
        // One '?' for each character the code page lacks, whatever its length in UTF-8.
        PathCase{"CharactersTheCodePageLacks",
                 "/\xC5\x81\xC3\xB3"
                 "d\xC5\xBA/\xE4\xB8\xAD/\xF0\x9F\x98\x80",
                 "/?\xF3"
                 "d?/?/?"},
        // A name in bytes that are not UTF-8 (written in Latin-1, say) keeps them as they are.
        PathCase{"Latin1Bytes", "/home/j\xFCrgen", "/home/j\xFCrgen"},
        PathCase{"CutSequenceAtTheEnd", "/a\xC3", "/a\xC3"},
        PathCase{"StrayContinuation",
                 "/a\x80"
                 "b",
                 "/a\x80"
                 "b"},
        PathCase{"OverlongForm", "/\xC0\xAF", "/\xC0\xAF"},
        PathCase{"Surrogate", "/\xED\xA0\x80", "/\xED\xA0\x80"},
        PathCase{"InvalidBeforeValid", "/\xFF\xC3\xA4", "/\xFF\xE4"}),
    CaseName{});

}  // namespace
