// How much of a configuration file the game runs. It puts the whole file into its command
// buffer at once; a file that does not fit is skipped whole ("Cbuf_InsertText overflowed"),
// the name and every other setting of the player with it.
#pragma once

#include <cstddef>

#include "config/game/places.h"

namespace config {

// The largest q3config.cfg that every engine that may read a file of this place runs.
// Release 1.32's buffer holds 16,384 bytes; the file goes in with the line break the engine
// adds after it, while "exec autoexec.cfg" and its break wait there: 16,365 bytes. The
// maintained engine runs each file alone in a buffer of 128 KiB: 131,071 bytes.
std::size_t LargestConfigRun(Readers readers);

// The same for the autoexec.cfg the game runs after it, with nothing else waiting: 16,383 bytes
// for 1.32, 131,071 for the maintained engine.
std::size_t LargestAutoexecRun(Readers readers);

}  // namespace config
