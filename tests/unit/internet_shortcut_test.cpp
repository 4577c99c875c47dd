// Which address an Internet shortcut file gives, and which addresses are handed on at all.
#include "backends/fltk/internet_shortcut.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "tests/unit/case_name.h"
#include "tests/unit/game_folder.h"

namespace {

using backends::kMaxShortcutBytes;

// The size cases pad this valid 37-byte shortcut with blanks after its last line break, so that
// only the length of the file decides whether the URL is given. kMaxShortcutBytes has to be at
// least 37, or the subtraction that counts the blanks would wrap around.
const std::string kShortcut = "[InternetShortcut]\r\nURL=http://x.de\r\n";

struct ShortcutCase {
  const char* name;
  std::string file;
  // nullopt means that no address is given at all; an empty string would not compare equal to it.
  std::optional<std::string> url;
  // Zero leaves the file as written. A value below the size of `file` would cut its bytes off,
  // since truncate sets the length in either direction.
  off_t sparseSize = 0;  // the file made this long by a hole after its bytes
};

class ShortcutFiles : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutFiles, GiveTheUrlOfTheirSection) {
  // The bare name "a.url" has to mean the same file to Write, truncate and ShortcutFileUrl, so the
  // test relies on `game` living until the last check.
  testing_support::GameFolder game;
  game.Write("a.url", GetParam().file);
  if (GetParam().sparseSize > 0) {
    // An ASSERT, because without the hole the file would be a small valid shortcut and the next
    // check would fail for a misleading reason. The hole reads back as zero bytes.
    ASSERT_EQ(::truncate("a.url", GetParam().sparseSize), 0);
  }
  EXPECT_EQ(backends::ShortcutFileUrl("a.url"), GetParam().url);
}

// In OtherKeysAndSectionsAround neither the first URL line of the file nor a search for "URL="
// would do: [DEFAULT] holds both a BASEURL and a URL, and only the one below [InternetShortcut]
// counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutFiles,
    ::testing::Values(
        ShortcutCase{"CrLf", "[InternetShortcut]\r\nURL=http://www.kelvo.example/\r\n",
                     "http://www.kelvo.example/"},
        ShortcutCase{"LfAndNoFinalBreak", "[InternetShortcut]\nURL=mailto:a@b.de", "mailto:a@b.de"},
        ShortcutCase{"NamesInAnyCase", "[internetshortcut]\r\nurl=https://x.de\r\n",
                     "https://x.de"},
        ShortcutCase{"BlanksAroundNamesAndValue",
                     "[ InternetShortcut ]\r\n  URL = http://x.de \r\n", "http://x.de"},
        ShortcutCase{"OtherKeysAndSectionsAround",
                     "[DEFAULT]\r\nBASEURL=http://wrong.de/\r\nURL=http://wrong.de/\r\n"
                     "[InternetShortcut]\r\nIconIndex=0\r\nURL=http://right.de/\r\n"
                     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n",
                     "http://right.de/"},
        ShortcutCase{"UrlOutsideTheSection", "URL=http://x.de\r\n[InternetShortcut]\r\n",
                     std::nullopt},
        ShortcutCase{"SectionWithoutUrl", "[InternetShortcut]\r\nIconFile=x.ico\r\n", std::nullopt},
        ShortcutCase{"KeyThatOnlyStartsWithUrl", "[InternetShortcut]\r\nURLX=http://x.de\r\n",
                     std::nullopt},
        ShortcutCase{"UnclosedSectionHeader", "[InternetShortcut\r\nURL=http://x.de\r\n",
                     std::nullopt},
        ShortcutCase{"EmptyFile", "", std::nullopt},
        ShortcutCase{"AsLargeAsAShortcutMayBe",
                     kShortcut + std::string(kMaxShortcutBytes - kShortcut.size(), ' '),
                     "http://x.de"},
        ShortcutCase{"OneByteLarger",
                     kShortcut + std::string(kMaxShortcutBytes + 1 - kShortcut.size(), ' '),
                     std::nullopt},
        // Read whole, this would take 8 GiB of memory.
        ShortcutCase{"EightGigabytesSparse", kShortcut, std::nullopt, off_t{8} << 30}),
    CaseName{});

// A file that cannot be opened gives the same nullopt as one without an address, so callers have a
// single case to handle.
TEST(ShortcutFiles, MissingFileGivesNone) {
  testing_support::GameFolder game;
  EXPECT_EQ(backends::ShortcutFileUrl("missing.url"), std::nullopt);
}

struct UrlCase {
  const char* name;
  const char* url;
  bool openable;
};

class ShortcutUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ShortcutUrls, AreOpenedOnlyForWebAndMail) {
  EXPECT_EQ(backends::IsOpenableUrl(GetParam().url), GetParam().openable);
}

// The mail cases turn on the field names after the `?`: `%61` is an escaped `a`, so `%61ttach`
// counts as `attach`, and `;` parts fields just as `&` does. In `body=attach=x` the name is `body`
// and the rest its value, so it passes. Line breaks are refused raw but allowed as `%0D%0A`.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutUrls,
    ::testing::Values(
        UrlCase{"Http", "http://www.kelvo.example", true},
        UrlCase{"Https", "https://www.kelvo.example", true},
        UrlCase{"Mailto", "mailto:info@kelvo.example", true},
        UrlCase{"SchemeInCapitals", "HTTP://WWW.KELVO.DE", true},
        UrlCase{"SchemeAlone", "http://", false}, UrlCase{"LocalFile", "file:///bin/sh", false},
        UrlCase{"OtherScheme", "ftp://x.de", false},
        UrlCase{"NoScheme", "www.kelvo.example", false},
        UrlCase{"SchemeNotAtTheStart", " http://x.de", false}, UrlCase{"Empty", "", false},
        UrlCase{"MailWithSubjectAndBody", "mailto:a@b.de?subject=Hi&body=a%0D%0Ab", true},
        UrlCase{"MailAttach", "mailto:a@b.de?attach=/etc/passwd", false},
        UrlCase{"MailAttachmentAfterOthers", "mailto:a@b.de?subject=x&Attachment=~/.ssh/id_rsa",
                false},
        UrlCase{"MailAttachEscaped", "mailto:a@b.de?%61ttach=x", false},
        UrlCase{"MailAttachAfterSemicolon", "mailto:a@b.de?subject=x;attach=y", false},
        UrlCase{"MailAttachInTheBodyOnly", "mailto:a@b.de?body=attach=x", true},
        UrlCase{"LineBreak", "http://x.de/\r\nHost: y", false},
        UrlCase{"Tab", "mailto:a@b.de\t-attach", false},
        UrlCase{"Delete", "https://x.de/\x7F", false}),
    CaseName{});

}  // namespace
