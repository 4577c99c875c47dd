#!/usr/bin/env bash
# Runs the file benchmarks briefly and prints each one's time and ratio to the raw system
# calls and to the minimal safe load or save (bench/safe_file.h), its peak memory as a
# multiple of the file's size beside the raw calls', and how its time grows from 10 MB to
# 100 MB; then the system calls of a load and of a click of 20 KB (bench/save_calls.py, where
# strace is installed); then the time of one redraw of the name field and of the preview in
# each build and of a key typed (bench/drawing.py; the Windows build's when build/win32 holds
# it).
# A report: the figures never make it fail, only a file benchmark that cannot run does.
#   bench/run.sh [seconds per benchmark, default 0.05] [extra Google Benchmark flags...]
# e.g. bench/run.sh 0.5 --benchmark_repetitions=5 for the figures in docs/performance.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/linux"
min_time=${1:-0.05}
shift || true

if [ ! -x "$build/tagsmith_bench" ]; then
  cmake --preset linux -S "$root" >/dev/null
fi
cmake --build "$build" --target tagsmith_bench save_calls drawing_bench >/dev/null

out=$(mktemp)
log=$(mktemp)
trap 'rm -f "$out" "$log"' EXIT
if ! "$build/tagsmith_bench" --benchmark_min_time="$min_time" \
  --benchmark_out="$out" --benchmark_out_format=json "$@" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

python3 - "$out" <<'PY'
import json, sys

# The aims against the minimal safe load and save, at the size of a real configuration.
SAFE_AIMS = {"Load": 1.2, "SaveCommand": 1.03}
TYPICAL = 20 << 10
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if "ratio" in b]
# With --benchmark_repetitions the medians speak for each size.
medians = [b for b in rows if b.get("aggregate_name") == "median"]
runs = medians or [b for b in rows if b.get("run_type") == "iteration"]
# The noise: the least and the most of each ratio to the safe one over the repetitions.
spread = {}
for b in rows:
    if b.get("run_type") == "iteration":
        spread.setdefault(b["run_name"], []).append(b["safe_ratio"])
print(f"{'benchmark':<13}{'size':>8}{'lines':>9}{'ms':>10}{'raw ms':>10}{'ratio':>8}"
      f"{'safe ms':>10}{'ratio':>8}{'spread':>13}{'peak':>8}{'raw peak':>10}")
by_name = {}
for b in runs:
    fields = dict(f.split(":") for f in b["run_name"].split("/")[1:] if ":" in f)
    name, size = b["run_name"].split("/")[0], int(fields["bytes"])
    lines = "empty" if fields.get("empty") == "1" else "ordinary"
    ms = b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e6
    by_name.setdefault((name, lines), {})[size] = ms
    aim = SAFE_AIMS.get(name) if size == TYPICAL and lines == "ordinary" else None
    mark = ""
    if aim:
        mark = f"  {'within' if b['safe_ratio'] <= aim else 'above'} {aim}x the safe one"
    label = f"{size // 1024} KB" if size < 1 << 20 else f"{size >> 20} MB"
    print(f"{name:<13}{label:>8}{lines:>9}{ms:>10.3f}{b['raw_ms']:>10.3f}{b['ratio']:>7.2f}x"
          f"{b['safe_ms']:>10.3f}{b['safe_ratio']:>7.2f}x"
          f"{min(spread[b['run_name']]):>7.2f}-{max(spread[b['run_name']]):.2f}"
          f"{b['peak_x']:>7.2f}x{b['raw_peak_x']:>9.2f}x{mark}")
print()
print("peak: the memory the call takes at its peak beyond what the process held, as a multiple")
print("of the file's size (0 where it reused memory the process already held); spread: the")
print("least and the most of the ratio to the safe one over the repetitions")
for (name, lines), times in by_name.items():
    small, large = 10 << 20, 100 << 20
    if small in times and large in times:
        growth = times[large] / times[small]
        print(f"{name} ({lines} lines): 100 MB takes {growth:.1f}x the time of 10 MB (linear: 10x)")
PY

echo
python3 "$root/bench/save_calls.py" --build-dir "$build" || true
echo
python3 "$root/bench/drawing.py" || echo "the drawing benchmark did not run"
