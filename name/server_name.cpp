#include "name/server_name.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "name/colour_code.h"

namespace name {

namespace {

constexpr std::string_view kUnnamed = "UnnamedPlayer";

// More blanks than this in a row are dropped.
constexpr int kMaxBlanksInARow = 3;

// The cleaning of a '^' name in one pass, carried on past the limit of length until
// `cutOffBytes` more are kept: `cut` is where the server stopped, at the first code or byte that
// did not fit, and `textBeforeCut` whether a text byte was kept before it.
struct CaretCleaning {
  std::string bytes;
  std::optional<std::size_t> cut;
  bool textBeforeCut = false;
  bool more = false;  // a code or byte was left out past `cutOffBytes`
};

CaretCleaning CleanCaretName(std::string_view name, std::size_t cutOffBytes) {
  CaretCleaning cleaning;
  std::string& kept = cleaning.bytes;
  // False once the cleaning has kept all it was asked for.
  const auto keep = [&cleaning, &kept, cutOffBytes](std::string_view bytes) {
    if (!cleaning.cut && kept.size() + bytes.size() > kServerNameBytes) cleaning.cut = kept.size();
    if (cleaning.cut && kept.size() - *cleaning.cut + bytes.size() > cutOffBytes) {
      cleaning.more = true;
      return false;
    }
    kept.append(bytes);
    return true;
  };
  int blanksInARow = 0;
  std::size_t at = 0;
  while (at < name.size()) {
    const char byte = name[at];
    if (byte == '^') {
      if (at + 1 == name.size()) break;  // a '^' at the end colours nothing
      const bool black = ColourOfCodeByte(name[at + 1]) == 0;
      if (!black && !keep(name.substr(at, 2))) break;
      at += 2;
      continue;
    }
    ++at;
    if (byte == ' ') {
      if (kept.empty()) continue;
      if (++blanksInARow > kMaxBlanksInARow) continue;
    } else {
      blanksInARow = 0;
    }
    if (!keep(name.substr(at - 1, 1))) break;
    if (!cleaning.cut) cleaning.textBeforeCut = true;
  }
  return cleaning;
}

// The network carries '%' and bytes from 0x80 up as '.'.
void AsSentOverTheNetwork(std::string& name) {
  for (char& byte : name) {
    if (byte == '%' || static_cast<unsigned char>(byte) >= 0x80) byte = '.';
  }
}

}  // namespace

KeptAndCut ServerNameWithCutOff(std::string_view name, const NameStyle& style,
                                std::size_t cutOffBytes) {
  const std::size_t nul = name.find('\0');
  name = name.substr(0, nul);
  const bool atNul = nul != std::string_view::npos;
  if (style.escape != kCaretStyle.escape) {
    const std::size_t cut = std::min(name.size(), kServerNameBytes);
    const std::string_view cutOff = name.substr(cut);
    const bool more = cutOff.size() > cutOffBytes;
    return {std::string(name.substr(0, cut)), std::string(cutOff.substr(0, cutOffBytes)), more,
            atNul || more};
  }
  CaretCleaning cleaning = CleanCaretName(name, cutOffBytes);
  // Where it stopped for having kept enough, it read no further than the byte after the one it
  // stopped at, which lies before the end: a '^' at the end stops it without keeping.
  const bool stoppedEarly = atNul || cleaning.more;
  if (!cleaning.textBeforeCut) return {std::string(kUnnamed), {}, false, stoppedEarly};
  KeptAndCut parts;
  parts.moreCutOff = cleaning.more;
  parts.stoppedEarly = stoppedEarly;
  if (cleaning.cut) {
    parts.cutOff = cleaning.bytes.substr(*cleaning.cut);
    cleaning.bytes.resize(*cleaning.cut);
  }
  parts.kept = std::move(cleaning.bytes);
  AsSentOverTheNetwork(parts.kept);
  AsSentOverTheNetwork(parts.cutOff);
  return parts;
}

std::string ServerName(std::string_view name, const NameStyle& style) {
  return ServerNameWithCutOff(name, style, 0).kept;
}

}  // namespace name
