#!/usr/bin/env bash
# Builds the line rules fuzzer with clang's libFuzzer, apart from the main build (which needs
# GCC). Prints the path of the fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
mkdir -p "$out"
# The line rules and their break scanner alone, and the system's table, whose memory calls the
# lines grow through: they are pure, and need nothing else of the program.
clang++-14 -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Wshadow -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" \
  "$root/fuzz/line_rules_fuzzer.cpp" \
  "$root/config/lines/line_rules.cpp" \
  "$root/config/lines/break_scan.cpp" \
  "$root/os/calls_posix.cpp" \
  -o "$out/line_rules_fuzzer"
echo "$out/line_rules_fuzzer"
