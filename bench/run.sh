#!/usr/bin/env bash
# Runs the file benchmarks briefly and prints each one's ratio to the raw system calls and
# how its time grows from 1 MB to 10 MB; then the time of one redraw of the name field and of
# the preview in each build (bench/drawing.py; the Windows build's when build/win32 holds it).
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
cmake --build "$build" --target tagsmith_bench drawing_bench >/dev/null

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

AIM = 1.2
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if "ratio" in b]
# With --benchmark_repetitions the medians speak for each size.
medians = [b for b in rows if b.get("aggregate_name") == "median"]
runs = medians or [b for b in rows if b.get("run_type") == "iteration"]
print(f"{'benchmark':<14}{'size':>10}{'ms':>10}{'raw ms':>10}{'ratio':>8}")
by_name = {}
for b in runs:
    name, size = b["run_name"].split("/")[0], int(b["run_name"].split(":")[1].split("/")[0])
    ms = b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e6
    by_name.setdefault(name, {})[size] = ms
    mark = "" if b["ratio"] <= AIM else f"  above {AIM}x"
    label = f"{size // 1024} KB" if size < 1 << 20 else f"{size >> 20} MB"
    print(f"{name:<14}{label:>10}{ms:>10.3f}{b['raw_ms']:>10.3f}{b['ratio']:>7.2f}x{mark}")
print()
for name, times in by_name.items():
    small, large = 1 << 20, 10 << 20
    if small in times and large in times:
        growth = times[large] / times[small]
        print(f"{name}: 10 MB takes {growth:.1f}x the time of 1 MB (linear: 10x)")
PY

echo
python3 "$root/bench/drawing.py" || echo "the drawing benchmark did not run"
