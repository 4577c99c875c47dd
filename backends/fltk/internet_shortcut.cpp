#include "backends/fltk/internet_shortcut.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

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

// At most `limit` bytes of the file; none if it cannot be opened or read. Opened without
// blocking, so that a FIFO of the name does not hang the program.
std::optional<std::string> ReadAtMost(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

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

// A %XX escape decoded; anything else as it is.
std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto hex = [&](std::size_t at) {
      return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]));
    };
    if (text[i] == '%' && hex(i + 1) && hex(i + 2)) {
      decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Whether a mailto: address's header fields (after '?', separated by '&', or by ';' as some
// mail programs read them) ask for a file.
bool AsksForAttachment(std::string_view url) {
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos) return false;
  std::string_view fields = url.substr(query + 1);
  while (true) {
    const std::size_t end = fields.find_first_of("&;");
    const std::string_view field = fields.substr(0, end);
    const std::string name = PercentDecoded(field.substr(0, field.find('=')));
    if (EqualsIgnoringCase(Trimmed(name), "attach") ||
        EqualsIgnoringCase(Trimmed(name), "attachment")) {
      return true;
    }
    if (end == std::string_view::npos) return false;
    fields.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<std::string> ShortcutFileUrl(const std::string& path) {
  const std::optional<std::string> bytes = ReadAtMost(path, kMaxShortcutBytes + 1);
  if (!bytes || bytes->size() > kMaxShortcutBytes) return std::nullopt;
  return ShortcutUrl(*bytes);
}

// Any other scheme (file:, or one some other program registered) could name a local file or a
// program to be run without asking; some mail programs attach the file asked for without
// asking too.
bool IsOpenableUrl(std::string_view url) {
  const bool control = std::any_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  if (control) return false;
  if (StartsWithIgnoringCase(url, "mailto:") && AsksForAttachment(url)) return false;
  constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [url](std::string_view scheme) {
    return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
  });
}

}  // namespace backends
