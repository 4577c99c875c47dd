#!/usr/bin/env bash
# Makes the packages for players, in build/packages/:
#   tagsmith_<version>_<arch>.deb  the Linux program for Debian 12 (apt install ./tagsmith_...)
#   tagsmith-<version>-win32.zip   tagsmith.exe and LIESMICH.TXT, the players' text in German
# from the programs alone (presets linux-app and win32-app: no tests, no benchmarks), and
# checks what each holds.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

scripts/install-deps.sh package
cmake --preset linux-app >/dev/null && cmake --build --preset linux-app
cmake --preset win32-app >/dev/null && cmake --build --preset win32-app

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/linux-app/CMakeCache.txt)
out=build/packages
rm -rf "$out"
mkdir -p "$out"

# The Debian package: what `cmake --install` puts in place, under /usr (cmake/packaging.cmake).
cpack --config build/linux-app/CPackConfig.cmake -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/tagsmith_"$version"_*.deb)

# The Windows zip. The text goes in code page 1252 with CR LF, which every Windows' Notepad
# reads; the source, resources/LIESMICH.txt, is UTF-8 like every source.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp build/win32-app/tagsmith.exe "$stage/"
iconv -f UTF-8 -t CP1252 resources/LIESMICH.txt | sed 's/$/\r/' >"$stage/LIESMICH.TXT"
zip="$out/tagsmith-$version-win32.zip"
(cd "$stage" && zip -q -X "$repo/$zip" tagsmith.exe LIESMICH.TXT)

fail() { echo "package.sh: $*" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/tagsmith ./usr/share/applications/tagsmith.desktop \
            ./usr/share/icons/hicolor/32x32/apps/tagsmith.png; do
  grep -q " $file\$" <<<"$contents" || fail "$deb lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libfltk1.3 libfltk-images1.3; do
  grep -q "\b$library\b" <<<"$depends" || fail "$deb does not depend on $library: $depends"
done
[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" = "LIESMICH.TXT tagsmith.exe " ] ||
  fail "$zip does not hold tagsmith.exe and LIESMICH.TXT alone"

ls -l "$out"
