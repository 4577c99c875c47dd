// The shop client's list of libraries, in both of its formats as the client writes them; a
// list that is broken anywhere names none.
#include "config/game/library_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/case_name.h"

namespace {

// The cases fill this by position, so the order of the fields matters. An empty list of folders is
// expected both from a list that names none and from a broken text.
struct ListCase {
  const char* name;
  std::string text;
  // In file order and with the escapes undone: the text's D:\\Library is expected as D:\Library,
  // and \" as a plain quote.
  std::vector<std::string> folders;
};

class LibraryFolders : public ::testing::TestWithParam<ListCase> {};

// The vectors are compared whole, so a missing, extra or reordered folder fails the case.
TEST_P(LibraryFolders, AreReadAsTheClientWroteThem) {
  EXPECT_EQ(config::LibraryFolders(GetParam().text), GetParam().folders);
}

// In the broken texts a folder stands before the fault, as D:\Library does in BraceTooMany, so a
// reader that kept what it had read so far would fail.
const std::vector<ListCase> kCases = {
    {"TodaysFormat",
     "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"c:\\\\program files (x86)\\\\steam\"\n"
     "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2200\"\t\t\"1034567\"\n\t\t}\n\t}\n"
     "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\Spiele\\\\Steam Library\"\n\t\t\"apps\"\n\t\t{\n\t\t}\n"
     "\t}\n}\n",
     {"c:\\program files (x86)\\steam", "D:\\Spiele\\Steam Library"}},
    {"OlderFormat",
     "\"LibraryFolders\"\r\n{\r\n\t\"TimeNextStatsReport\"\t\t\"1612345678\"\r\n"
     "\t\"ContentStatsID\"\t\t\"-123456789\"\r\n\t\"1\"\t\t\"D:\\\\Library\"\r\n"
     "\t\"2\"\t\t\"E:\\\\More \\\"Games\\\"\"\r\n}\r\n",
     {"D:\\Library", "E:\\More \"Games\""}},
    // The client's own texts carry neither, but KeyValues allows them.
    {"BomCommentsAndBareWords",
     "\xEF\xBB\xBF// written by hand\nlibraryfolders { 1 { path \"F:\\\\Lib\" } // the first\n}",
     {"F:\\Lib"}},
    {"PathInAnyCaseAndKeysThatAreNoNumbers",
     "\"libraryfolders\" { \"contentstatsid\" { \"path\" \"X:\\\\no\" } "
     "\"3\" { \"Path\" \"G:\\\\Lib\" } }",
     {"G:\\Lib"}},
    {"EmptyList", "\"libraryfolders\" { }", {}},
    {"Empty", "", {}},
    {"NotTheList", "\"appstate\" { \"1\" \"C:\\\\x\" }", {}},
    {"StringNeverCloses", "\"libraryfolders\" { \"1\" \"D:\\\\Library }", {}},
    {"BlockNeverCloses", "\"libraryfolders\" { \"1\" { \"path\" \"D:\\\\Library\" }", {}},
    {"BraceTooMany", "\"libraryfolders\" { \"1\" \"D:\\\\Library\" } }", {}},
    {"KeyWithoutValue", "\"libraryfolders\" { \"1\" }", {}},
    {"NestedTooDeep",
     "\"libraryfolders\" {" +
         [] {
           // Five bytes a level make 500,000 bytes of blocks that never close; a reader that
           // recursed for each one without a limit could run out of stack.
           std::string deep;
           for (int i = 0; i < 100000; ++i) deep += "\"a\" {";
           return deep;
         }(),
     {}},
};

INSTANTIATE_TEST_SUITE_P(Lists, LibraryFolders, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
