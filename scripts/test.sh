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

# The Linux program's end-to-end tests run inside its ctest (e2e_linux); the Windows program's
# need the Linux layout tool beside the Windows build, so they run here.
step "end-to-end (win32 under wine)" python3 tests/e2e/run_e2e.py --build win32 \
  --exe build/win32/tagsmith.exe --layout build/linux/tagsmith_layout

step "fuzzer (line rules)" fuzz/run.sh
step "packages (.deb and Windows zip)" scripts/package.sh
# A report, not a verdict: timings on a shared machine are noisy.
echo "=== benchmarks (report only)"
bench/run.sh || echo "the benchmarks did not run"

echo
for name in "${failures[@]}"; do echo "FAILED: $name"; done
echo "steps: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
