#include "backends/fltk/cp1252_text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

namespace backends {

namespace {

constexpr std::array<unsigned char, 5> kUndefinedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool IsUndefinedByte(unsigned char byte) {
  return std::find(kUndefinedBytes.begin(), kUndefinedBytes.end(), byte) != kUndefinedBytes.end();
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One iconv descriptor per direction for the life of the program.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert between UTF-8 and CP1252");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much of `in` as it can into `out`; returns false at a sequence the target
  // cannot hold or the source does not form, with `in` left at that sequence.
  bool Convert(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (!in.empty()) {
      std::array<char, 256> buffer;
      char* source = const_cast<char*>(in.data());  // iconv's prototype; it does not write
      std::size_t sourceLeft = in.size();
      char* target = buffer.data();
      std::size_t targetLeft = buffer.size();
      const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
      const int error = errno;
      out.append(buffer.data(), static_cast<std::size_t>(target - buffer.data()));
      in.remove_prefix(in.size() - sourceLeft);
      if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
  static Converter converter("UTF-8", "CP1252");
  std::string utf8;
  while (!converter.Convert(cp1252, utf8)) {
    // Only the undefined bytes stop the conversion: they become U+0081 and so on.
    const auto byte = static_cast<unsigned char>(cp1252.front());
    utf8 += static_cast<char>(0xC0 | (byte >> 6));
    utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    cp1252.remove_prefix(1);
  }
  return utf8;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  static Converter converter("CP1252", "UTF-8");
  std::string cp1252;
  while (!converter.Convert(utf8, cp1252)) {
    // The C1 characters that stand for the undefined bytes go back to them; nothing else.
    if (utf8.size() < 2 || static_cast<unsigned char>(utf8[0]) != 0xC2) return std::nullopt;
    const auto byte = static_cast<unsigned char>(utf8[1]);
    if (!IsUndefinedByte(byte)) return std::nullopt;
    cp1252 += static_cast<char>(byte);
    utf8.remove_prefix(2);
  }
  return cp1252;
}

std::optional<std::string> FieldInputToCp1252(std::string_view utf8) {
  if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
  return Utf8ToCp1252(utf8);
}

int Utf8CharsBefore(std::string_view utf8, std::size_t bytes) {
  const std::string_view head = utf8.substr(0, bytes);
  return static_cast<int>(std::count_if(head.begin(), head.end(), [](char c) {
    return !IsContinuation(static_cast<unsigned char>(c));
  }));
}

std::size_t Utf8OffsetOfChar(std::string_view utf8, int chars) {
  std::size_t offset = 0;
  for (int seen = 0; offset < utf8.size(); ++offset) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[offset])) && seen++ == chars) break;
  }
  return offset;
}

}  // namespace backends
