#!/usr/bin/env bash
# Installs, with apt-get, what building and testing Tagsmith needs on Debian 12.
# Idempotent: packages already present are skipped, so a second run takes a second.
#   install-deps.sh core    compiler, CMake, GoogleTest
#   install-deps.sh linux   core + FLTK 1.3
#   install-deps.sh run     linux + what starting the window needs (Xvfb is not needed)
#   install-deps.sh all     everything: Windows cross build, Wine, Xvfb tools, fuzzer, benchmarks
set -euo pipefail

core=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev)
linux=(libfltk1.3-dev libfltk-images1.3 xdg-utils)
win32=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386)
desktop=(xvfb xdotool xclip x11-xkb-utils x11-utils imagemagick locales fonts-dejavu-core
         python3 time procps)
extra=(clang libclang-rt-14-dev valgrind)

want=()
case "${1:-all}" in
  core) want=("${core[@]}") ;;
  linux|run) want=("${core[@]}" "${linux[@]}") ;;
  all) want=("${core[@]}" "${linux[@]}" "${win32[@]}" "${desktop[@]}" "${extra[@]}") ;;
  *) echo "usage: $0 [core|linux|run|all]" >&2; exit 2 ;;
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
