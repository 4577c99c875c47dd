// The program works in code page 1252; FLTK speaks UTF-8. The conversion itself is the file
// layer's codec (text/cp1252_codec.h), which also gives paths as text; here is what only the
// toolkit's edge needs beside it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "name/whole_codes.h"

namespace backends {

// What the name field takes in, typed or pasted, in code page 1252; none when any of it is a
// character the name cannot hold: one code page 1252 lacks, or a NUL, where the game would
// stop reading its configuration (and a C string reader the name).
std::optional<std::string> FieldInputToCp1252(std::string_view utf8);

// The field's UTF-8 in code page 1252, one character at a time, dropping what the name cannot
// hold. The field refuses such characters as they come in; this keeps the name clean should
// one ever get past it.
std::string FieldTextToCp1252(std::string_view utf8);

// The longest head of `utf8` of at most `bytes` bytes that ends where a character ends.
std::string_view Utf8Head(std::string_view utf8, std::size_t bytes);

// The field's UTF-8 as the name field's rules read it (name/whole_codes.h), by the offsets of
// its bytes; a character code page 1252 lacks reads as '?'.
class Utf8FieldText final : public name::FieldText {
 public:
  explicit Utf8FieldText(std::string_view utf8) : utf8_(utf8) {}
  std::size_t Size() const override { return utf8_.size(); }
  std::size_t CharBefore(std::size_t at) const override;
  std::size_t CharAfter(std::size_t at) const override;
  char Cp1252At(std::size_t at) const override;

 private:
  std::string_view utf8_;
};

// The number of characters in the first `bytes` bytes of a UTF-8 text, and back.
int Utf8CharsBefore(std::string_view utf8, std::size_t bytes);
std::size_t Utf8OffsetOfChar(std::string_view utf8, int chars);

}  // namespace backends
