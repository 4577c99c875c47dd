// Loading, saving and the whole save command against the raw file operations they are built
// on and against the minimal safe load and save (bench/safe_file.h), on files of ordinary lines
// and of empty ones. Each iteration times the subject and the two baselines back to back, in
// an order that rotates, so that the ratios compare them under the same disk and cache state.
// Before the iterations, one run of the subject and of the raw calls measures the memory each
// takes at its peak, as a multiple of the file's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/peak_memory.h"
#include "bench/raw_file.h"
#include "bench/safe_file.h"
#include "bench/sample_config.h"
#include "bench/save_click.h"
#include "config/save/config_file.h"
#include "tests/unit/game_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTarget = "baseq3/q3config.cfg";
// The baseline's own file beside the target: same folder, same file system, same size.
constexpr std::string_view kRawTarget = "baseq3/raw.cfg";
constexpr std::string_view kDirectory = "baseq3";

// The lines of a file: a played-in configuration's, or empty lines ended by LF alone, the
// most lines a file of its size can hold, each of which a load writes as two bytes.
enum class LineKind { Ordinary, Empty };

// A game folder, the current directory while it lives, whose configuration file holds
// `size` bytes (the benchmark's first argument) of the lines its second argument names; the
// baseline's file starts as a copy.
struct SizedGameFolder {
  explicit SizedGameFolder(const benchmark::State& state)
      : bytes(static_cast<LineKind>(state.range(1)) == LineKind::Empty
                  ? std::string(static_cast<std::size_t>(state.range(0)), '\n')
                  : bench::SampleConfig(static_cast<std::size_t>(state.range(0)))) {
    folder.Write(std::string(kTarget), bytes);
    folder.Write(std::string(kRawTarget), bytes);
  }
  testing_support::GameFolder folder;
  std::string bytes;
};

// The memory a call takes at its peak, as a multiple of `bytes`.
template <class Fn>
double PeakPerByte(Fn& fn, std::size_t bytes) {
  return static_cast<double>(bench::PeakBytesDuring([&fn] {
           auto result = fn();
           benchmark::DoNotOptimize(result);
         })) /
         static_cast<double>(bytes);
}

// The seconds a call takes; what it returns is freed after the clock stopped, as the program
// keeps what it loads rather than freeing it at once.
template <class Fn>
double TimeOf(Fn& fn) {
  const auto start = Clock::now();
  auto result = fn();
  const auto stop = Clock::now();
  benchmark::DoNotOptimize(result);
  return std::chrono::duration<double>(stop - start).count();
}

// Runs the benchmark's iterations; the reported time is the subject's, and the counters give
// the time per iteration of each baseline, the raw calls' and the minimal safe one's, and the
// subject's ratio to each, and the peak memory of the subject and of the raw calls as a
// multiple of the file's size. The three run back to back in an order that rotates from one
// iteration to the next. `reset`, untimed, puts back after each iteration what the saves
// changed.
// `bytes` is what the subject reads or writes.
template <class Subject, class Raw, class Safe, class Reset>
void CompareWithBaselines(benchmark::State& state, const SizedGameFolder& game, std::size_t bytes,
                          Subject&& subject, Raw&& raw, Safe&& safe, Reset&& reset) {
  state.counters["peak_x"] = PeakPerByte(subject, game.bytes.size());
  reset();
  state.counters["raw_peak_x"] = PeakPerByte(raw, game.bytes.size());
  reset();
  double totals[3] = {0, 0, 0};
  int first = 0;
  for (auto _ : state) {
    double subjectTime = 0;
    for (int turn = 0; turn < 3; ++turn) {
      const int which = (first + turn) % 3;
      const double taken = which == 0 ? TimeOf(subject) : which == 1 ? TimeOf(raw) : TimeOf(safe);
      totals[which] += taken;
      if (which == 0) subjectTime = taken;
    }
    // Each changes a file of its own, once an iteration.
    reset();
    first = (first + 1) % 3;
    state.SetIterationTime(subjectTime);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = totals[1] * 1e3 / iterations;
  state.counters["safe_ms"] = totals[2] * 1e3 / iterations;
  state.counters["ratio"] = totals[0] / totals[1];
  state.counters["safe_ratio"] = totals[0] / totals[2];
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

int RawWrite(std::string_view bytes) {
  bench::RawDurableWrite(std::string(kDirectory), std::string(kRawTarget), bytes);
  return 0;
}

void Load(benchmark::State& state) {
  const SizedGameFolder game(state);
  // A player who saved once has the program's state folder, whose lock a load then takes.
  if (config::SaveFile(std::string(kTarget), config::ParseLines(game.bytes).lines)) {
    state.SkipWithError("the first save failed");
  }
  CompareWithBaselines(
      state, game, game.bytes.size(), [] { return config::LoadFile(std::string(kTarget)); },
      [] { return bench::RawRead(std::string(kTarget)); },
      [] { return bench::SafeRead(std::string(kRawTarget)); }, [] {});
}

void Save(benchmark::State& state) {
  const SizedGameFolder game(state);
  const config::Lines lines = config::ParseLines(game.bytes).lines;
  CompareWithBaselines(
      state, game, lines.Text().size(),
      [&] {
        if (config::SaveFile(std::string(kTarget), lines)) state.SkipWithError("save failed");
        return 0;
      },
      [&] { return RawWrite(lines.Text()); },
      [&] {
        bench::SafeWrite(std::string(kRawTarget), lines.Text());
        return 0;
      },
      [] {});
}

// "Speichern" as the user clicks it, on a name that ends in white so that no question comes.
void SaveCommand(benchmark::State& state) {
  const SizedGameFolder game(state);
  // What the command writes: the file's lines with CR LF after each, then the name line.
  const std::string written =
      std::string(config::ParseLines(game.bytes).lines.Text()) + bench::SaveClick::NameLine();
  bench::SaveClick click;
  CompareWithBaselines(
      state, game, written.size(),
      [&] {
        if (!click.Click()) state.SkipWithError("the save command did not save");
        return 0;
      },
      [&] { return RawWrite(written); },
      [&] {
        bench::SafeAppend(std::string(kRawTarget), bench::SaveClick::NameLine());
        return 0;
      },
      // The save reads the file again: every run writes the same file, the loaded lines and
      // one name line; the safe save reads its own file and appends the line as well.
      [&] {
        game.folder.Write(std::string(kTarget), game.bytes);
        game.folder.Write(std::string(kRawTarget), game.bytes);
      });
}

// A played-in configuration, a megabyte, where the memory shows above the allocator's noise,
// and two far larger ones to see that time and memory grow linearly, each of ordinary lines
// and of empty ones.
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"bytes", "empty"})->ArgsProduct({{20 << 10, 1 << 20, 10 << 20, 100 << 20}, {0, 1}});
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(Save)->Apply(Sizes);
BENCHMARK(SaveCommand)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
