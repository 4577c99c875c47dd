#!/usr/bin/env bash
# Runs every test of Tagsmith on a Debian 12 machine, installing what it needs first:
# the unit tests (plain, and with AddressSanitizer and UBSan), the Windows cross build and its
# tests under Wine, the end-to-end tests of both programs' real windows under Xvfb, the fuzzer
# of the line rules for a bounded time, and the benchmarks as a report (they never fail).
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

step "unit tests (linux)" preset linux
step "unit tests (linux-asan)" preset linux-asan
step "windows build and its unit tests under wine" preset win32

if [ -f tests/e2e/run_e2e.py ]; then
  step "end-to-end (linux)" python3 tests/e2e/run_e2e.py --build linux \
    --exe build/linux/tagsmith --layout build/linux/tagsmith_layout
  if [ -f build/win32/tagsmith.exe ]; then
    step "end-to-end (win32 under wine)" python3 tests/e2e/run_e2e.py --build win32 \
      --exe build/win32/tagsmith.exe --layout build/linux/tagsmith_layout
  fi
fi

[ -x fuzz/run.sh ] && step "fuzzer (line rules)" fuzz/run.sh
# A report, not a verdict: timings on a shared machine are noisy.
[ -x bench/run.sh ] && { echo "=== benchmarks (report only)"; bench/run.sh || echo "benchmarks did not run"; }

echo
for name in "${failures[@]}"; do echo "FAILED: $name"; done
echo "test steps: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
