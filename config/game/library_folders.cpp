#include "config/game/library_folders.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "config/game/ascii_case.h"

namespace config {

namespace {

// One key of the text with its value: a string, or a block of further keys.
struct Entry {
  std::string key;
  std::string value;
  std::vector<Entry> block;
  bool isBlock = false;
};

bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);  // the BOM of a UTF-8 text
  }

  // The keys up to the end of the text (top level, depth 0) or up to the block's closing brace.
  std::optional<std::vector<Entry>> Entries(int depth = 0) {
    const bool topLevel = depth == 0;
    // The list nests three deep; a text nested far deeper is none, and costs no stack.
    if (depth > kMaxDepth) return std::nullopt;
    std::vector<Entry> entries;
    while (true) {
      SkipBlanksAndComments();
      if (at_ == text_.size()) {
        if (topLevel) return entries;
        return std::nullopt;  // a block that never closes
      }
      if (text_[at_] == '}') {
        if (topLevel) return std::nullopt;
        ++at_;
        return entries;
      }
      std::optional<std::string> key = Word();
      if (!key) return std::nullopt;
      Entry entry{std::move(*key), {}, {}, false};
      SkipBlanksAndComments();
      if (at_ < text_.size() && text_[at_] == '{') {
        ++at_;
        std::optional<std::vector<Entry>> block = Entries(depth + 1);
        if (!block) return std::nullopt;
        entry.block = std::move(*block);
        entry.isBlock = true;
      } else {
        std::optional<std::string> value = Word();
        if (!value) return std::nullopt;
        entry.value = std::move(*value);
      }
      entries.push_back(std::move(entry));
    }
  }

 private:
  static constexpr int kMaxDepth = 16;

  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  void SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      if (IsBlank(text_[at_])) {
        ++at_;
      } else if (text_.substr(at_).starts_with("//")) {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else {
        return;
      }
    }
  }

  // A quoted string, its escapes undone, or a bare word up to a blank, a brace or a quote.
  std::optional<std::string> Word() {
    if (at_ == text_.size() || text_[at_] == '{' || text_[at_] == '}') return std::nullopt;
    std::string word;
    if (text_[at_] != '"') {
      while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
             text_[at_] != '"') {
        word += text_[at_++];
      }
      return word;
    }
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        const char escaped = text_[at_++];
        c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
      }
      word += c;
    }
    if (at_ == text_.size()) return std::nullopt;  // the string never closes
    ++at_;
    return word;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::string> LibraryFolders(std::string_view text) {
  std::optional<std::vector<Entry>> top = Reader(text).Entries();
  if (!top || top->size() != 1 || !(*top)[0].isBlock ||
      !EqualsIgnoringCase((*top)[0].key, "libraryfolders")) {
    return {};
  }
  // Beside the numbered libraries the list holds other keys (the older format's
  // "TimeNextStatsReport" and "ContentStatsID"), which name no folder.
  std::vector<std::string> folders;
  for (const Entry& library : (*top)[0].block) {
    if (!IsNumber(library.key)) continue;
    if (!library.isBlock) {
      if (!library.value.empty()) folders.push_back(library.value);
      continue;
    }
    for (const Entry& field : library.block) {
      if (!field.isBlock && EqualsIgnoringCase(field.key, "path") && !field.value.empty()) {
        folders.push_back(field.value);
        break;
      }
    }
  }
  return folders;
}

}  // namespace config
