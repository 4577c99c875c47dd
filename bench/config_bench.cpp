// Loading, saving and the whole save command against the raw file operations they are built
// on, on files of ordinary lines and of empty ones. Each iteration times the subject and the
// baseline back to back, in alternating order, so that the ratio compares the two under the
// same disk and cache state. Before the iterations, one run of each measures the memory it
// takes at its peak, as a multiple of the file's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/program.h"
#include "backends/headless/headless_backend.h"
#include "bench/peak_memory.h"
#include "bench/raw_file.h"
#include "bench/sample_config.h"
#include "config/config_file.h"
#include "messages/messages.h"
#include "name/name_rules.h"
#include "tests/unit/game_folder.h"
#include "ui/main_window.h"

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
// the baseline's time per iteration and the ratio of the two, and the peak memory of each as
// a multiple of the file's size. `reset`, untimed, puts back after each iteration what the
// subject changed. `bytes` is what the subject reads or writes.
template <class Subject, class Baseline, class Reset>
void CompareWithBaseline(benchmark::State& state, const SizedGameFolder& game, std::size_t bytes,
                         Subject&& subject, Baseline&& baseline, Reset&& reset) {
  state.counters["peak_x"] = PeakPerByte(subject, game.bytes.size());
  reset();
  state.counters["raw_peak_x"] = PeakPerByte(baseline, game.bytes.size());
  double subjectTotal = 0;
  double baselineTotal = 0;
  bool baselineFirst = false;
  for (auto _ : state) {
    baselineFirst = !baselineFirst;
    if (baselineFirst) baselineTotal += TimeOf(baseline);
    const double taken = TimeOf(subject);
    if (!baselineFirst) baselineTotal += TimeOf(baseline);
    reset();
    subjectTotal += taken;
    state.SetIterationTime(taken);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = baselineTotal * 1e3 / iterations;
  state.counters["ratio"] = subjectTotal / baselineTotal;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

int RawWrite(std::string_view bytes) {
  bench::RawDurableWrite(std::string(kDirectory), std::string(kRawTarget), bytes);
  return 0;
}

void Load(benchmark::State& state) {
  const SizedGameFolder game(state);
  CompareWithBaseline(
      state, game, game.bytes.size(), [] { return config::LoadFile(std::string(kTarget)); },
      [] { return bench::RawRead(std::string(kTarget)); }, [] {});
}

void Save(benchmark::State& state) {
  const SizedGameFolder game(state);
  const config::Lines lines = config::ParseLines(game.bytes).lines;
  CompareWithBaseline(
      state, game, lines.Text().size(),
      [&] {
        if (config::SaveFile(std::string(kTarget), lines)) state.SkipWithError("save failed");
        return 0;
      },
      [&] { return RawWrite(lines.Text()); }, [] {});
}

// "Speichern" as the user clicks it, on a name that ends in white so that no question comes.
void SaveCommand(benchmark::State& state) {
  const SizedGameFolder game(state);
  const std::string name =
      "\x1B"
      "1Bench\x1B"
      "7";
  // What the command writes: the file's lines with CR LF after each, then the name line.
  const std::string written =
      std::string(config::ParseLines(game.bytes).lines.Text()) + name::NameLine(name) + "\r\n";

  backends::HeadlessBackend backend;
  app::Program program(backend);
  ui::MainWindow window(program);
  backend.Show();
  window.nameField.SetText(name);
  CompareWithBaseline(
      state, game, written.size(),
      [&] {
        backend.Click(ui::MainWindow::kSaveButton);
        if (backend.dialogs.size() != 1 || backend.dialogs.back().text != msg::kNameSaved) {
          state.SkipWithError("the save command did not save");
        }
        backend.dialogs.clear();
        return 0;
      },
      [&] { return RawWrite(written); },
      // The save reads the file again: every iteration writes the same file, the loaded lines
      // and one name line.
      [&] { game.folder.Write(std::string(kTarget), game.bytes); });
}

// A played-in configuration, and two far larger ones to see that time and memory grow
// linearly, each of ordinary lines and of empty ones.
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"bytes", "empty"})->ArgsProduct({{20 << 10, 10 << 20, 100 << 20}, {0, 1}});
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(Save)->Apply(Sizes);
BENCHMARK(SaveCommand)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
