#include "backends/fltk/internet_shortcut.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace backends {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::optional<std::string> ShortcutUrl(std::string_view fileBytes) {
  bool inSection = false;
  while (!fileBytes.empty()) {
    const std::size_t end = fileBytes.find('\n');
    const std::string_view line = Trimmed(fileBytes.substr(0, end));
    fileBytes.remove_prefix(end == std::string_view::npos ? fileBytes.size() : end + 1);

    if (line.starts_with('[')) {
      inSection = line.ends_with(']') &&
                  EqualsIgnoringCase(Trimmed(line.substr(1, line.size() - 2)), "InternetShortcut");
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    if (EqualsIgnoringCase(Trimmed(line.substr(0, equals)), "URL")) {
      return std::string(Trimmed(line.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

bool IsOpenableUrl(std::string_view url) {
  constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [url](std::string_view scheme) {
    return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
  });
}

}  // namespace backends
