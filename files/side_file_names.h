// The names of the files a save makes beside its target, on every system, and the rule that
// tells them from a file of the player's: one unit, so that whatever name a save gives is one
// the rule recognises, and no other. The names are hidden and of a form no person gives a file:
//   ".q3config.cfg.tagsmith-temp." and 12 letters or digits: a file being written (the new
//   file of a replace, or on POSIX the copy of the old bytes until it is whole);
//   ".q3config.cfg.tagsmith-old." and 12 letters or digits: on POSIX, the copy of the old
//   bytes while the file is written in place, the journal of that write.
// In the player's state folder the kept copy of a file written in place has one name, made of
// the file's id, so that an opening looks for it with one call: "<id>.tagsmith-temp" while it is
// made, "<id>.tagsmith-old" once whole. A copy left there unused (a later write changed the
// file) is moved aside under the side file's name of the id before a new one takes its name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

enum class SideKind { Temporary, KeptCopy };

inline constexpr std::size_t kSideFileLetters = 12;

// What the names of every side file of `base` begin with, of either kind: a folder's names are
// looked through for it, and each found judged by IsSideFileName.
std::string SideFilesPrefix(std::string_view base);

// The name of a side file of `base`: its kind's prefix, then a letter or digit for each byte
// of `random`.
std::string SideFileName(std::string_view base, SideKind kind,
                         const std::array<unsigned char, kSideFileLetters>& random);

// A file's id as the state folder names what belongs to it: the two numbers the system names a
// file by (its device and inode, or its volume and index), in hexadecimal, joined by '-'.
std::string StateKey(std::uint64_t device, std::uint64_t index);

// The name in the state folder of the kept copy of the file whose id is `key`, of this kind.
std::string StateFileName(std::string_view key, SideKind kind);

// The same name for the other kind.
std::string WithKind(std::string_view name, std::string_view base, SideKind kind);

// Whether `name` is the name of a side file of `base` of this kind, exactly.
bool IsSideFileName(std::string_view name, std::string_view base, SideKind kind);

}  // namespace files
