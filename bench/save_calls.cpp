// One load, or one "Speichern" click, of a 20 KB configuration, or the minimal safe load or
// save of the same file (bench/safe_file.h), between two marks that bench/save_calls.py finds
// in the output of `strace -f`, to count the system calls of that alone: the marks are writes
// to no file, which fail and do nothing else.
//   save_calls load|click|safe-load|safe-save
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "bench/safe_file.h"
#include "bench/sample_config.h"
#include "bench/save_click.h"
#include "config/save/config_file.h"
#include "tests/unit/game_folder.h"

namespace {

constexpr const char* kTarget = "baseq3/q3config.cfg";

void Mark() {
  constexpr std::string_view kMark = "tagsmith-bench-mark";
  [[maybe_unused]] const ssize_t ignored = ::write(-1, kMark.data(), kMark.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc == 2 ? argv[1] : "";
  const testing_support::GameFolder folder;
  const std::string bytes = bench::SampleConfig(20 << 10);
  folder.Write(kTarget, bytes);
  bool done = true;
  // As after the player's first save: the folder of the program's state, which that save
  // makes, exists; then the file is as it was.
  if (what == "load" || what == "click") {
    done = bench::SaveClick().Click();
    folder.Write(kTarget, bytes);
  }
  if (what == "load") {
    Mark();
    done = !config::LoadFile(kTarget).error && done;
    Mark();
  } else if (what == "click") {
    bench::SaveClick click;
    Mark();
    done = click.Click() && done;
    Mark();
  } else if (what == "safe-load") {
    Mark();
    bench::SafeRead(kTarget);
    Mark();
  } else if (what == "safe-save") {
    const std::string line = bench::SaveClick::NameLine();
    Mark();
    bench::SafeAppend(kTarget, line);
    Mark();
  } else {
    std::fprintf(stderr, "usage: save_calls load|click|safe-load|safe-save\n");
    return 2;
  }
  return done ? 0 : 1;
}
