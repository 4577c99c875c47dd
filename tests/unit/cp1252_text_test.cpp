// The Linux build's edge between the program's code page 1252 and the toolkit's UTF-8: the
// file layer's codec, and what the name field takes in.
#include "backends/fltk/cp1252_text.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "tests/unit/case_name.h"
#include "text/cp1252_codec.h"

namespace {

using namespace std::string_literals;

// Byte escapes on both sides: the compiler stores plain literals in code page 1252.
struct TextCase {
  const char* name;
  std::string cp1252;
  std::string utf8;
  bool nameFieldTakesIt = true;
};

class Cp1252Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(Cp1252Text, ConvertsBothWays) {
  EXPECT_EQ(text::Cp1252ToUtf8(GetParam().cp1252), GetParam().utf8);
  EXPECT_EQ(text::Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
  EXPECT_EQ(backends::FieldInputToCp1252(GetParam().utf8),
            GetParam().nameFieldTakesIt ? std::optional(GetParam().cp1252) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252Text,
    ::testing::Values(
        TextCase{"Empty", "", ""}, TextCase{"Ascii", "Player", "Player"},
        TextCase{"ColourCodeAndNul",
                 "a\x1B"
                 "1\0b"s,
                 "a\x1B"
                 "1\0b"s,
                 false},
        TextCase{"GermanLetters", "\xE4\xF6\xFC\xDF\xC4\xD6\xDC",
                 "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C"},
        TextCase{"EuroAndQuotes", "\x80\x84\x93", "\xE2\x82\xAC\xE2\x80\x9E\xE2\x80\x9C"},
        // Undefined in the code page: kept as the C1 characters of the same number.
        TextCase{"UndefinedBytes", "\x81\x8D\x8F\x90\x9D",
                 "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        TextCase{"UndefinedBetweenOthers", "a\x81\xE4\x9D", "a\xC2\x81\xC3\xA4\xC2\x9D"},
        TextCase{"LastByte", "\xFF", "\xC3\xBF"}),
    CaseName{});

TEST(Cp1252Text, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(text::Utf8ToCp1252(text::Cp1252ToUtf8(all)), all);
}

// The codec's own table against the C library's: every byte the code page defines gives the
// same character.
TEST(Cp1252Text, AgreesWithTheCLibrarysCodePage) {
  const iconv_t toUtf8 = iconv_open("UTF-8", "CP1252");
  ASSERT_NE(toUtf8, reinterpret_cast<iconv_t>(-1));
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    char in = static_cast<char>(byte);
    char out[4] = {};
    char* source = &in;
    char* target = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(toUtf8, &source, &inLeft, &target, &outLeft), static_cast<std::size_t>(-1));
    EXPECT_EQ(text::Cp1252ToUtf8(std::string(1, in)), std::string(out, target)) << byte;
  }
  iconv_close(toUtf8);
}

struct RefusedCase {
  const char* name;
  std::string utf8;
  bool onlyByTheNameField = false;  // the code page holds it, the name does not
};

class Cp1252Refused : public ::testing::TestWithParam<RefusedCase> {};

// The name field refuses the whole input, typed or pasted, with a beep.
TEST_P(Cp1252Refused, GivesNothingRatherThanAGuess) {
  if (!GetParam().onlyByTheNameField) {
    EXPECT_EQ(text::Utf8ToCp1252(GetParam().utf8), std::nullopt);
  }
  EXPECT_EQ(backends::FieldInputToCp1252(GetParam().utf8), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252Refused,
    ::testing::Values(RefusedCase{"PolishL", "\xC5\x82"},               // U+0142
                      RefusedCase{"AfterGoodText", "abc\xE4\xB8\xAD"},  // a CJK character
                      RefusedCase{"Emoji", "\xF0\x9F\x98\x80"},
                      RefusedCase{"DefinedC1Control", "\xC2\x80"},  // 0x80 is the euro sign
                      RefusedCase{"InvalidUtf8", "\xC3"}, RefusedCase{"StrayContinuation", "a\x80"},
                      // Longer forms than the character needs, and numbers that are no
                      // character: none of them is valid UTF-8.
                      RefusedCase{"OverlongA", "\xC1\x81"}, RefusedCase{"OverlongNul", "\xC0\x80"},
                      RefusedCase{"Surrogate", "\xED\xA0\x80"},
                      RefusedCase{"BeyondUnicode", "\xF4\x90\x80\x80"},
                      RefusedCase{"Nul", "\0"s, true},
                      RefusedCase{"NulInAPastedName", "A\0B\xC3\xA4"s, true}),
    CaseName{});

// FLTK gives the caret as a byte offset into UTF-8; the program counts characters.
TEST(Cp1252Text, CaretPositionsConvertBetweenBytesAndCharacters) {
  const std::string utf8 =
      "a\xC3\xA4\xE2\x82\xAC"
      "b";  // a, ä, €, b
  const std::size_t offsets[] = {0, 1, 3, 6, 7};
  for (int chars = 0; chars <= 4; ++chars) {
    EXPECT_EQ(backends::Utf8OffsetOfChar(utf8, chars), offsets[chars]) << chars;
    EXPECT_EQ(backends::Utf8CharsBefore(utf8, offsets[chars]), chars) << chars;
  }
  EXPECT_EQ(backends::Utf8OffsetOfChar(utf8, 9), utf8.size());
  EXPECT_EQ(backends::Utf8CharsBefore(utf8, 99), 4);
  // A head ends at a character's end, never inside one.
  const std::size_t heads[] = {0, 1, 1, 3, 3, 3, 6, 7, 7};
  for (std::size_t bytes = 0; bytes < std::size(heads); ++bytes) {
    EXPECT_EQ(backends::Utf8Head(utf8, bytes).size(), heads[bytes]) << bytes;
  }
}

// The field's rules read its UTF-8 a character at a time: '^' and 'ä' are a code for the later
// releases, three bytes of it, and '€' (three bytes too) is one character in code page 1252.
TEST(Utf8FieldText, CodesOfManyBytesAreErasedWholeByTheirOffsets) {
  const std::string utf8 =
      "\xE2\x82\xAC^\xC3\xA4"
      "b";  // €, ^, ä, b
  const backends::Utf8FieldText text(utf8);
  EXPECT_EQ(text.CharBefore(6), 4u);
  EXPECT_EQ(text.CharAfter(4), 6u);
  EXPECT_EQ(text.Cp1252At(0), '\x80');
  EXPECT_EQ(name::Erased(text, {6, 6}, name::Erasing::Backward, name::kCaretStyle),
            (name::FieldRange{3, 6}));
  EXPECT_EQ(name::Erased(text, {3, 3}, name::Erasing::Forward, name::kCaretStyle),
            (name::FieldRange{3, 6}));
  EXPECT_EQ(name::AfterMove(text, {4, 4}, name::Toward::End, name::kCaretStyle),
            (name::FieldSelection{6, 6}));
}

}  // namespace
