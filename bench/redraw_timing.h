// What the drawing benchmarks share: the pasted name they draw, and how a redraw is timed and
// reported. Each build's benchmark (drawing_bench_fltk.cpp, drawing_bench_win32.cpp) prints
// rows of the same table; bench/drawing.py runs both and reads them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// A name as long as `bytes`, pasted: text and '^' codes in turn, two codes in seven bytes, so
// that a megabyte holds 300,000 of them.
inline std::string PastedName(std::size_t bytes) {
  constexpr std::string_view kPiece = "ab^1c^2";
  std::string name;
  name.reserve(bytes + kPiece.size());
  while (name.size() < bytes) name += kPiece;
  name.resize(bytes);
  return name;
}

// The sizes of name each redraw is timed at: 1 KB, 100 KB, 1 MB.
inline constexpr std::size_t kNameSizes[] = {1u << 10, 100u << 10, 1u << 20};

// The milliseconds of the steady clock, from some start.
inline double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The median of `runs` timings of `redraw`, in milliseconds of `now` (the wall clock unless
// told); one redraw first, untimed, for whatever is done once.
template <class Redraw, class Now = double (*)()>
double MedianMs(int runs, Redraw redraw, Now now = WallMs) {
  redraw();
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double start = now();
    redraw();
    times.push_back(now() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Fewer runs of the slow sizes, so that the whole takes some seconds.
inline int RunsFor(std::size_t bytes) { return bytes >= (1u << 20) ? 5 : 11; }

// One row of the table: what was redrawn, the name's size in bytes, the median.
inline void PrintRow(const char* what, std::size_t bytes, double ms) {
  std::printf("%s %zu %.3f\n", what, bytes, ms);
  std::fflush(stdout);
}

}  // namespace bench
