// The files a save on POSIX makes beside its target, and which of them a later save may remove.
// Their names and the rule that tells a leftover from a file of the player's are one unit:
// whatever name a save gives must be one the rule recognises, and no other.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace files::posix {

// The mkostemp pattern of the file that replaces `base`: "." base "." and six characters.
std::string ReplacementPattern(std::string_view base);

// The mkostemp pattern of the copy of the old bytes that an in-place write keeps:
// "." base ".old." and six characters. No save removes it: where putting the old bytes back
// failed, it holds the only whole copy of them.
std::string KeptCopyPattern(std::string_view base);

// Removes from `directory` the replacements of `base` that a killed save (SIGKILL, a power
// cut) left: regular files of this user with one name, last changed longer before `now` than
// any save takes. A younger one may be another save's, still at work.
void RemoveLeftovers(const std::string& directory, std::string_view base, std::time_t now);

}  // namespace files::posix
