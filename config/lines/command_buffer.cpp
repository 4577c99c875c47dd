#include "config/lines/command_buffer.h"

#include <string_view>

namespace config {

namespace {

constexpr std::size_t kRelease132Buffer = 16 * 1024;
constexpr std::size_t kLaterBuffer = 128 * 1024;
// What the buffer holds beside the file: the line break the engine adds after it.
constexpr std::size_t kAddedBreak = 1;
// And in 1.32, while q3config.cfg goes in, the command that runs the autoexec next.
constexpr std::string_view kWaitingInRelease132 = "exec autoexec.cfg\n";

std::size_t Buffer(Readers readers) {
  return readers == Readers::AllReleases ? kRelease132Buffer : kLaterBuffer;
}

}  // namespace

std::size_t LargestConfigRun(Readers readers) {
  const std::size_t waiting = readers == Readers::AllReleases ? kWaitingInRelease132.size() : 0;
  return Buffer(readers) - kAddedBreak - waiting;
}

std::size_t LargestAutoexecRun(Readers readers) { return Buffer(readers) - kAddedBreak; }

}  // namespace config
