// The configuration file's line rules: how its bytes become lines and lines become bytes.
// Pure: no file is touched here.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "files/bytes.h"

namespace config {

struct ParsedLines;

// Lines as the file holds them once saved: in one buffer, every line followed by CR LF, which
// no line holds. So a save writes the buffer as it is, a load makes it in the memory it read
// the file into, and an empty line costs its two bytes rather than a string of its own.
class Lines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return {at_, static_cast<std::size_t>(LineEnd() - at_)}; }
    const_iterator& operator++() {
      at_ = LineEnd() + 2;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    friend class Lines;
    const_iterator(const char* at, const char* end) : at_(at), end_(end) {}
    const char* LineEnd() const;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
  };
  using iterator = const_iterator;

  Lines() = default;
  Lines(std::initializer_list<std::string_view> lines);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const_iterator begin() const { return {text_.data(), text_.data() + text_.size()}; }
  const_iterator end() const { return {text_.data() + text_.size(), text_.data() + text_.size()}; }
  std::string_view back() const;
  // Every line followed by CR LF: the bytes a save writes.
  std::string_view Text() const { return text_.view(); }
  // The same without the last `count` lines.
  std::string_view TextBeforeLast(std::size_t count) const {
    return Text().substr(0, StartOfLast(count));
  }

  // The size of Text() once `line` is appended, with its CR LF.
  std::size_t SizeWith(std::string_view line) const { return text_.size() + line.size() + 2; }
  // The bytes of lines (CR LF included) that can be appended without the text moving.
  std::size_t Room() const { return text_.capacity() - text_.size(); }
  // Appends a line, which holds no CR and no LF.
  void push_back(std::string_view line);
  // Appends the last `count` lines of `other`.
  void AppendLast(const Lines& other, std::size_t count);

  bool operator==(const Lines&) const = default;

 private:
  friend ParsedLines ParseLines(files::Bytes bytes, std::size_t roomAfter);
  // Where the last `count` lines begin in text_.
  std::size_t StartOfLast(std::size_t count) const;

  files::Bytes text_;
  std::size_t count_ = 0;
};

struct ParsedLines {
  Lines lines;
  bool cutAtNul = false;  // the data held a NUL byte; the lines stop before it
};

// Cuts bytes into lines: CR LF, CR alone and LF alone each end a line; reading ends at the
// first NUL; a final line without a break counts, a break at the very end adds no empty line.
// No byte is converted. The lines are made in the memory of the bytes, which grows only by
// the breaks that were not CR LF, and by `roomAfter`: room for the lines a caller appends, so
// that appending them moves nothing (a large block that cannot grow where it lies is copied).
ParsedLines ParseLines(files::Bytes bytes, std::size_t roomAfter = 0);
inline ParsedLines ParseLines(std::string_view bytes) { return ParseLines(files::Bytes(bytes)); }

}  // namespace config
