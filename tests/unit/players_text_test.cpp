// The players' text of the Windows zip, resources/LIESMICH.txt, as Notepad and a terminal of
// 80 columns show it: scripts/package.sh puts the version in, converts the UTF-8 source to code
// page 1252 and ends each line in CR LF, so the source must hold only characters the code page
// has, and lines that fit once the version is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tagsmith_version.h"
#include "text/cp1252_codec.h"

namespace {

TEST(PlayersText, FitsEightyColumnsInCodePage1252) {
  std::ifstream in(std::filesystem::path(TAGSMITH_SOURCE_DIR) / "resources" / "LIESMICH.txt",
                   std::ios::binary);
  ASSERT_TRUE(in);
  const std::string source{std::istreambuf_iterator<char>(in), {}};
  // The package ends each line in CR LF itself; a tab would show as wide as the viewer likes.
  EXPECT_EQ(source.find('\r'), std::string::npos);
  EXPECT_EQ(source.find('\t'), std::string::npos);
  ASSERT_TRUE(source.ends_with('\n'));

  std::optional<std::string> text = text::Utf8ToCp1252(source);
  ASSERT_TRUE(text) << "not UTF-8, or a character that code page 1252 lacks";
  for (std::size_t at; (at = text->find("@VERSION@")) != std::string::npos;) {
    text->replace(at, 9, TAGSMITH_VERSION);
  }
  int number = 0;
  for (std::size_t start = 0; start < text->size();) {
    const std::size_t end = text->find('\n', start);
    ++number;
    // A byte of the code page is one character, one column.
    EXPECT_LE(end - start, 80u) << "line " << number << ": "
                                << text::Cp1252ToUtf8(text->substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace
