// The layer rule as the README's "For developers" table states it, checked on the sources: a
// file includes only from its own folder and the folders its row may use, and a folder's
// CMakeLists.txt links only their libraries. The table is read from the README itself, so
// that the two cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TAGSMITH_SOURCE_DIR;

// An include without a folder names the header the build makes from resources/.
constexpr std::string_view kGeneratedLayer = "resources/";

struct Row {
  std::string folder;  // "ui/", "backends/fltk/"
  std::vector<std::string> libraries;
  std::vector<std::string> mayUse;
  bool any = false;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The `quoted` words of a table cell.
std::vector<std::string> Quoted(std::string_view cell) {
  std::vector<std::string> words;
  for (std::size_t open = cell.find('`'); open != std::string_view::npos;) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    words.emplace_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return words;
}

std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t at = line.find('|');
  while (at != std::string_view::npos) {
    const std::size_t next = line.find('|', at + 1);
    if (next == std::string_view::npos) break;
    std::string cell(line.substr(at + 1, next - at - 1));
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
    at = next;
  }
  return cells;
}

// The rows of the table whose header is "| folder | library | what it holds | may use |".
std::vector<Row> ReadTable() {
  const std::vector<std::string> lines = SplitLines(ReadText(kRoot / "README.md"));
  const auto header =
      std::find(lines.begin(), lines.end(), "| folder | library | what it holds | may use |");
  std::vector<Row> rows;
  if (header == lines.end() || header + 1 == lines.end()) return rows;
  for (auto line = header + 2; line != lines.end() && line->starts_with('|'); ++line) {
    const std::vector<std::string> cells = Cells(*line);
    if (cells.size() != 4 || Quoted(cells[0]).size() != 1) {
      ADD_FAILURE() << "a row of the README's layer table that does not read: " << *line;
      continue;
    }
    Row row{Quoted(cells[0]).front(), {}, Quoted(cells[3]), cells[3] == "any"};
    for (std::string& library : Quoted(cells[1])) {
      if (library.starts_with("tagsmith_")) row.libraries.push_back(std::move(library));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The row of the folder that holds `path` (relative, with '/'): the longest that fits.
const Row* RowOf(const std::vector<Row>& rows, std::string_view path) {
  const Row* found = nullptr;
  for (const Row& row : rows) {
    if (path.starts_with(row.folder) &&
        (found == nullptr || row.folder.size() > found->folder.size()))
      found = &row;
  }
  return found;
}

bool MayUse(const Row& user, const Row& used) {
  return &user == &used || user.any ||
         std::find(user.mayUse.begin(), user.mayUse.end(), used.folder) != user.mayUse.end();
}

// The project's files below its top folders, relative and with '/', but the build's.
std::vector<std::string> ProjectFiles() {
  std::vector<std::string> found;
  for (const fs::directory_entry& top : fs::directory_iterator(kRoot)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with('.') || name == "build" || name == "out") continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
      if (entry.is_regular_file()) {
        found.push_back(fs::relative(entry.path(), kRoot).generic_string());
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool IsSource(std::string_view path) { return path.ends_with(".cpp") || path.ends_with(".h"); }

// The names in the #include "..." lines of a source.
std::vector<std::string> Includes(const std::string& text) {
  std::vector<std::string> included;
  for (const std::string& line : SplitLines(text)) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') continue;
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
    const std::size_t open = line.find('"', word);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos) included.push_back(line.substr(open + 1, close - open - 1));
  }
  return included;
}

// The library names after each target in the target_link_libraries calls of a CMakeLists.txt.
std::vector<std::string> LinkedLibraries(const std::string& text) {
  std::vector<std::string> linked;
  for (std::size_t at = text.find("target_link_libraries("); at != std::string::npos;
       at = text.find("target_link_libraries(", at + 1)) {
    const std::size_t end = text.find(')', at);
    std::istringstream words(text.substr(at + 22, end - at - 22));
    std::string word;
    words >> word;  // the target itself
    while (words >> word) linked.push_back(word);
  }
  return linked;
}

class Layers : public ::testing::Test {
 protected:
  void SetUp() override {
    rows = ReadTable();
    ASSERT_FALSE(rows.empty()) << "no layer table in README.md";
    for (const Row& row : rows) {
      for (const std::string& library : row.libraries) libraryRows[library] = &row;
    }
  }
  std::vector<Row> rows;
  std::map<std::string, const Row*> libraryRows;
};

TEST_F(Layers, EveryIncludeGoesToAFolderItsRowMayUse) {
  std::size_t checked = 0;
  for (const std::string& file : ProjectFiles()) {
    if (!IsSource(file)) continue;
    const Row* user = RowOf(rows, file);
    if (user == nullptr) {
      ADD_FAILURE() << file << " lies in a folder that has no row in the README's table";
      continue;
    }
    for (const std::string& included : Includes(ReadText(kRoot / file))) {
      const Row* used = RowOf(
          rows, included.find('/') == std::string::npos ? std::string(kGeneratedLayer) : included);
      if (used == nullptr) {
        ADD_FAILURE() << file << " includes \"" << included << "\", in no folder of the table";
      } else if (!MayUse(*user, *used)) {
        ADD_FAILURE() << file << " includes \"" << included << "\": " << user->folder
                      << " may not use " << used->folder;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 100u) << "the sources were not found below " << kRoot;
}

TEST_F(Layers, EveryFoldersLinkLinesGoToLibrariesItsRowMayUse) {
  for (const std::string& file : ProjectFiles()) {
    if (!file.ends_with("CMakeLists.txt")) continue;
    const Row* user = RowOf(rows, file);
    if (user == nullptr) continue;
    for (const std::string& library : LinkedLibraries(ReadText(kRoot / file))) {
      const auto used = libraryRows.find(library);
      if (used != libraryRows.end() && !MayUse(*user, *used->second)) {
        ADD_FAILURE() << file << " links " << library << ": " << user->folder << " may not use "
                      << used->second->folder;
      }
    }
  }
}

}  // namespace
