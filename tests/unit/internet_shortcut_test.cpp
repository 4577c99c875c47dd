// Which address an Internet shortcut file gives, and which addresses are handed on at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backends/fltk/internet_shortcut.h"
#include "tests/unit/case_name.h"

namespace {

struct ShortcutCase {
  const char* name;
  std::string file;
  std::optional<std::string> url;
};

class ShortcutFiles : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutFiles, GiveTheUrlOfTheirSection) {
  EXPECT_EQ(backends::ShortcutUrl(GetParam().file), GetParam().url);
}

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
        ShortcutCase{"EmptyFile", "", std::nullopt}),
    CaseName{});

struct UrlCase {
  const char* name;
  const char* url;
  bool openable;
};

class ShortcutUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ShortcutUrls, AreOpenedOnlyForWebAndMail) {
  EXPECT_EQ(backends::IsOpenableUrl(GetParam().url), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortcutUrls,
                         ::testing::Values(UrlCase{"Http", "http://www.kelvo.example", true},
                                           UrlCase{"Https", "https://www.kelvo.example", true},
                                           UrlCase{"Mailto", "mailto:info@kelvo.example", true},
                                           UrlCase{"SchemeInCapitals", "HTTP://WWW.KELVO.DE", true},
                                           UrlCase{"SchemeAlone", "http://", false},
                                           UrlCase{"LocalFile", "file:///bin/sh", false},
                                           UrlCase{"OtherScheme", "ftp://x.de", false},
                                           UrlCase{"NoScheme", "www.kelvo.example", false},
                                           UrlCase{"SchemeNotAtTheStart", " http://x.de", false},
                                           UrlCase{"Empty", "", false}),
                         CaseName{});

}  // namespace
