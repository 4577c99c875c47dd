// Configuration files as the game writes them, made up for measuring: no real player's file
// is needed and every run measures the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// About `size` bytes of `seta` and `bind` lines ending in CR LF, the mix a played-in
// configuration holds; the first few hundred lines are always the same.
std::string SampleConfig(std::size_t size);

}  // namespace bench
