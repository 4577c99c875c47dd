#!/usr/bin/env bash
# Runs every test of Tagsmith on a Debian 12 machine, installing what it needs first:
# the unit tests (plain, and with AddressSanitizer and UBSan), the Windows cross build and its
# tests under Wine, the end-to-end tests of both programs' real windows under Xvfb, the fuzzer
# of the line rules for a bounded time, the players' packages (scripts/package.sh, some
# seconds), and the benchmarks as a report (they never fail).
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all || exit 1

passed=0
failed=0
failures=()
step() {
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=("$name")
  fi
}

preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" && ctest --preset "$1"
}

step "linux: unit and end-to-end tests" preset linux
step "linux-asan: the same with ASan and UBSan" preset linux-asan
step "windows build and its unit tests under wine" preset win32

# The Linux program's end-to-end tests run inside its ctest (e2e_linux), whose log keeps their
# output; the Windows program's need the Linux layout tool beside the Windows build, so they
# run here, their output kept beside the build.
win32_e2e_log=build/win32/e2e_win32.log
e2e_win32() {
  python3 tests/e2e/run_e2e.py --build win32 --exe build/win32/tagsmith.exe \
    --layout build/linux/tagsmith_layout | tee "$win32_e2e_log"
}
rm -f "$win32_e2e_log"
step "end-to-end (win32 under wine)" e2e_win32

step "fuzzer (line rules)" fuzz/run.sh
step "packages (.deb and Windows zip)" scripts/package.sh
# A report, not a verdict: timings on a shared machine are noisy.
echo "=== benchmarks (report only)"
bench/run.sh || echo "the benchmarks did not run"

# Each end-to-end run's closing lines: its scenarios, and the checks its driver could not make
# (the FLTK program draws its dialogs' texts itself), with what they were.
e2e_summary() {
  local label=$1 log=$2
  if [ -f "$log" ] && grep -q '^e2e-' "$log"; then
    grep -E '^e2e-|^  not checked ' "$log" | sed "s/^/$label: /"
  else
    echo "$label: no summary (the run did not get that far)"
  fi
}

echo
echo "end-to-end:"
e2e_summary linux build/linux/Testing/Temporary/LastTest.log
e2e_summary linux-asan build/linux-asan/Testing/Temporary/LastTest.log
e2e_summary win32 "$win32_e2e_log"
echo
for name in "${failures[@]}"; do echo "FAILED: $name"; done
echo "steps: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
