#!/usr/bin/env bash
# Builds the line rules fuzzer with clang's libFuzzer, apart from the main build (which needs
# GCC). Prints the path of the fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/fuzz"
mkdir -p "$out"
# Configuring makes the version header the texts include (build/linux-app/generated).
(cd "$root" && cmake --preset linux-app >/dev/null)
clang++-14 -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Wshadow -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" -I"$root/build/linux-app/generated" \
  "$root/fuzz/line_rules_fuzzer.cpp" \
  "$root/config/config_file.cpp" \
  "$root/files/files_posix.cpp" \
  "$root/files/io_posix.cpp" \
  "$root/files/replace_posix.cpp" \
  "$root/files/rewrite_in_place_posix.cpp" \
  "$root/files/keep_posix.cpp" \
  "$root/files/side_files_posix.cpp" \
  "$root/files/file_error.cpp" \
  "$root/files/save.cpp" \
  -o "$out/line_rules_fuzzer"
echo "$out/line_rules_fuzzer"
