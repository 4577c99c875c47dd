#include "config/lines/name_setting.h"

#include <algorithm>
#include <array>

#include "config/lines/line_rules.h"

namespace config {

namespace {

// The console runs a command line of at most 1,023 bytes (its buffer holds 1,024 with the
// NUL). Of a longer one 1.32 and the maintained engine run the first 1,023, drop the byte after
// them as if it were the break, and take the rest as the next command, with a fresh count of
// quotes (Quake3e drops the rest: what runs in the others counts).
constexpr std::size_t kMaxCommandBytes = 1023;

// The engines compare a plain `char` with the blank, and on x86 that is signed: the bytes from
// 0x80 up count as blanks between words, as do the control bytes.
bool IsBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte >= 0x80;
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view start) {
  return text.substr(at, start.size()) == start;
}

// The console's comparison of names: ASCII letters in either case, nothing else folded.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// The words of one command, as the console's tokenizer splits them: blanks between words,
// a word in double quotes is taken as it is (up to the next quote, or the end), `//` ends the
// command and `/* … */` is skipped, also where either starts right after a word.
std::vector<std::string> Words(std::string_view command) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (true) {
    while (at < command.size() && IsBlank(command[at])) ++at;
    if (at == command.size() || StartsWith(command, at, "//")) return words;
    if (StartsWith(command, at, "/*")) {
      // The end is looked for from the star on, as the console does: "/*/" ends itself.
      const std::size_t close = command.find("*/", at + 1);
      if (close == std::string_view::npos) return words;
      at = close + 2;
      continue;
    }
    if (command[at] == '"') {
      const std::size_t close = command.find('"', at + 1);
      words.emplace_back(command.substr(at + 1, close - (at + 1)));
      if (close == std::string_view::npos) return words;
      at = close + 1;
      continue;
    }
    const std::size_t start = at;
    // A comment's start ends the word: "//" or "/*", told apart byte by byte.
    const auto commentAt = [&command](std::size_t i) {
      return command[i] == '/' && i + 1 < command.size() &&
             (command[i + 1] == '/' || command[i + 1] == '*');
    };
    while (at < command.size() && !IsBlank(command[at]) && command[at] != '"' && !commentAt(at)) {
      ++at;
    }
    words.emplace_back(command.substr(start, at - start));
  }
}

// Where the command that starts at `start` of the line ends: at the first `;` outside double
// quotes, or at the end of the line. A `;` after `//` ends the command too, as in 1.32 (the
// later engines keep it in the comment): what follows runs there, so it counts.
std::size_t CommandEnd(std::string_view line, std::size_t start) {
  bool quoted = false;
  for (std::size_t at = start; at < line.size(); ++at) {
    if (line[at] == '"') quoted = !quoted;
    if (line[at] == ';' && !quoted) return at;
  }
  return line.size();
}

std::string Joined(const std::vector<std::string>& words, std::size_t from) {
  std::string joined;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (i != from) joined += ' ';
    joined += words[i];
  }
  return joined;
}

// Hands each command of the lines whose bytes `wanted` accepts to `take`, in the order the
// console runs them, one at a time: a large file's commands are never all held at once. The
// console ends a command at every CR and every LF, and reads no further than a NUL: the lines
// as line_rules cuts them hold the same commands, numbered as an editor shows them.
template <class Wanted, class Take>
void ForEachCommand(const Lines& lines, Wanted&& wanted, Take&& take) {
  std::size_t number = 0;
  for (const std::string_view line : lines) {
    ++number;
    for (std::size_t start = 0; start < line.size();) {
      const std::size_t length = std::min(CommandEnd(line, start) - start, kMaxCommandBytes);
      const std::string_view command = line.substr(start, length);
      start += length + 1;
      if (!wanted(command)) continue;
      std::vector<std::string> words = Words(command);
      if (!words.empty()) take(ConsoleCommand{std::move(words), number});
    }
  }
}

}  // namespace

std::vector<ConsoleCommand> ConsoleCommands(std::string_view text) {
  std::vector<ConsoleCommand> commands;
  ForEachCommand(
      ParseLines(text).lines, [](std::string_view) { return true; },
      [&commands](ConsoleCommand&& command) { commands.push_back(std::move(command)); });
  return commands;
}

std::optional<std::string> NameSetBy(const ConsoleCommand& command) {
  static constexpr std::array<std::string_view, 4> kSetCommands = {"set", "seta", "sets", "setu"};
  const std::vector<std::string>& words = command.words;
  // `name` alone only prints the value; so does `set name` without one.
  if (SameName(words[0], "name")) {
    // The later engines take every word after it, 1.32 only the first.
    if (words.size() >= 2) return Joined(words, 1);
    return std::nullopt;
  }
  const bool sets = std::ranges::any_of(
      kSetCommands, [&](std::string_view set) { return SameName(words[0], set); });
  if (sets && words.size() >= 3 && SameName(words[1], "name")) return Joined(words, 2);
  return std::nullopt;
}

std::optional<NameSetting> LastNameSetting(std::string_view text) {
  return LastNameSetting(ParseLines(text).lines);
}

std::optional<NameSetting> LastNameSetting(const Lines& lines) {
  std::optional<NameSetting> last;
  // Every word is a run of the command's bytes, so a command that sets the name holds
  // "name" in some case: the others, nearly all of a file, are not split into words.
  // Looked at byte by byte over the whole file, so without a call per byte: a letter with 0x20
  // set is its small form, and of all bytes only the two forms of a letter give that.
  const auto mayNameIt = [](std::string_view command) {
    const auto is = [](char c, char small) {
      return (static_cast<unsigned char>(c) | 0x20) == small;
    };
    for (std::size_t at = 0; at + 4 <= command.size(); ++at) {
      if (is(command[at], 'n') && is(command[at + 1], 'a') && is(command[at + 2], 'm') &&
          is(command[at + 3], 'e')) {
        return true;
      }
    }
    return false;
  };
  ForEachCommand(lines, mayNameIt, [&last](ConsoleCommand&& command) {
    if (std::optional<std::string> value = NameSetBy(command)) {
      last = NameSetting{std::move(*value), command.line};
    }
  });
  return last;
}

}  // namespace config
