#!/usr/bin/env bash
# Installs, with apt-get, what building, testing and packaging Tagsmith needs on Debian 12.
# Idempotent: packages already present are skipped, so a second run takes a second.
#   install-deps.sh run      compiler, CMake, Ninja, FLTK 1.3, xdg-utils: building and
#                            running the Linux program (scripts/run.sh), nothing for the tests
#   install-deps.sh core     compiler, CMake, Ninja, GoogleTest, Google Benchmark,
#                            clang-format (the tests check the sources' format)
#   install-deps.sh linux    core + FLTK 1.3 and xdg-utils: the linux presets with their tests
#   install-deps.sh package  run + the Windows cross compiler, dpkg-dev, zip and unzip, and the
#                            checkers of the packages: lintian, desktop-file-validate and
#                            appstreamcli (scripts/package.sh)
#   install-deps.sh all      everything: the above, Wine, the Xvfb tools, the fuzzer, strace
set -euo pipefail

build=(build-essential cmake ninja-build)
tests=(pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang-format)
linux=(libfltk1.3-dev libfltk-images1.3 xdg-utils)
cross=(g++-mingw-w64-i686 binutils-mingw-w64-i686)
package=(dpkg-dev zip unzip lintian desktop-file-utils appstream)
wine=(wine wine32:i386)
desktop=(xvfb xdotool xclip x11-xkb-utils x11-utils imagemagick locales fonts-dejavu-core
         python3 time procps)
# The fuzzer's compiler; strace counts a click's system calls (bench/save_calls.py).
extra=(clang libclang-rt-14-dev strace)

want=()
case "${1:-all}" in
  run) want=("${build[@]}" "${linux[@]}") ;;
  core) want=("${build[@]}" "${tests[@]}") ;;
  linux) want=("${build[@]}" "${tests[@]}" "${linux[@]}") ;;
  package) want=("${build[@]}" "${linux[@]}" "${cross[@]}" "${package[@]}") ;;
  all) want=("${build[@]}" "${tests[@]}" "${linux[@]}" "${cross[@]}" "${package[@]}" "${wine[@]}"
             "${desktop[@]}" "${extra[@]}") ;;
  *) echo "usage: $0 [run|core|linux|package|all]" >&2; exit 2 ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

case " ${missing[*]} " in
  *:i386*)
    dpkg --print-foreign-architectures | grep -qx i386 || "${sudo[@]}" dpkg --add-architecture i386 ;;
esac
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
