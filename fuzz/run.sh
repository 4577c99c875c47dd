#!/usr/bin/env bash
# Builds the line rules fuzzer and runs it for a bounded time; exits non-zero when an input
# crashes it or breaks a rule (the input is kept in build/fuzz/ as crash-*).
#   fuzz/run.sh [seconds, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
fuzzer=$("$root/fuzz/build.sh")
# New inputs go to a scratch corpus; the committed seeds stay as they are.
scratch="$root/build/fuzz/corpus"
mkdir -p "$scratch"
# Its progress goes to a log; the end of it is shown, and all of it when it found something.
log="$root/build/fuzz/last-run.log"
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
  -artifact_prefix="$root/build/fuzz/" -print_final_stats=1 \
  "$scratch" "$root/fuzz/corpus" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
