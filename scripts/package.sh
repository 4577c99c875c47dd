#!/usr/bin/env bash
# Makes the packages for players, in build/packages/:
#   tagsmith_<version>_<arch>.deb  the Linux program for Debian 12 (apt install ./tagsmith_...)
#   tagsmith-<version>-win32.zip   tagsmith.exe and LIESMICH.TXT, the players' text in German
# from the programs alone (presets linux-deb and win32-app: no tests, no benchmarks), and
# checks them: lintian finds no error, warning or info tag in the .deb (but those overridden
# with a reason), its desktop entry and AppStream entry are valid, each package holds what it
# should, and a second build from scratch gives both packages byte for byte again.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

scripts/install-deps.sh package

# Every time stamp in the packages is the commit's (or the changelog's, outside a git
# checkout), so that one commit always gives the same bytes. zip stores local times: UTC.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
                      dpkg-parsechangelog -l packaging/changelog -STimestamp)
fi
export SOURCE_DATE_EPOCH
export TZ=UTC

fail() { echo "package.sh: $*" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The players' text with this version in it.
players_text() { sed "s/@VERSION@/$version/g" resources/LIESMICH.txt; }

# make_packages OUT [BUILD OPTIONS]: builds both programs and packs them into OUT; sets version.
make_packages() {
  local out=$1
  shift
  cmake --preset linux-deb >/dev/null && cmake --build --preset linux-deb "$@"
  cmake --preset win32-app >/dev/null && cmake --build --preset win32-app "$@"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/linux-deb/CMakeCache.txt)
  rm -rf "$out"
  mkdir -p "$out"
  out=$(cd "$out" && pwd)

  # The Debian package: what `cmake --install` puts in place, under /usr (packaging/).
  cpack --config build/linux-deb/CPackConfig.cmake -B "$out" >/dev/null
  rm -rf "$out/_CPack_Packages"

  # The Windows zip, its members sorted, with the commit's time and fixed permissions. The
  # text goes in code page 1252 with CR LF, which every Windows' Notepad reads; the source,
  # resources/LIESMICH.txt, is UTF-8 like every source; it names the version as @VERSION@.
  local zip_stage="$stage/zip"
  rm -rf "$zip_stage"
  mkdir -p "$zip_stage"
  cp build/win32-app/tagsmith.exe "$zip_stage/"
  players_text | iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' >"$zip_stage/LIESMICH.TXT"
  chmod 644 "$zip_stage"/*
  touch -d "@$SOURCE_DATE_EPOCH" "$zip_stage"/*
  (cd "$zip_stage" && LC_ALL=C ls | zip -q -X -@ "$out/tagsmith-$version-win32.zip")
}

out=build/packages
make_packages "$out"
deb="$out/tagsmith_${version}_$(dpkg --print-architecture).deb"
zip="$out/tagsmith-$version-win32.zip"
[ -f "$deb" ] || fail "cpack made no $deb"

# Debian's policy, as lintian knows it: any error, warning or info tag fails. Each info tag
# that is right for this package is overridden, with its reason, in packaging/lintian-overrides.
lintian -EvIL +pedantic --fail-on error,warning,info "$deb" ||
  fail "lintian finds errors, warnings or info tags in $deb"

contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/tagsmith ./usr/share/applications/tagsmith.desktop \
            ./usr/share/metainfo/example.kelvo.tagsmith.metainfo.xml \
            ./usr/share/man/man6/tagsmith.6.gz ./usr/share/man/de/man6/tagsmith.6.gz \
            ./usr/share/doc/tagsmith/copyright ./usr/share/doc/tagsmith/changelog.gz \
            ./usr/share/lintian/overrides/tagsmith \
            ./usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/tagsmith.png; do
  grep -q " $file\$" <<<"$contents" || fail "$deb lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libfltk1.3 libfltk-images1.3; do
  grep -q "\b$library\b" <<<"$depends" || fail "$deb does not depend on $library: $depends"
done
dpkg-deb -x "$deb" "$stage/deb"
desktop-file-validate "$stage/deb/usr/share/applications/tagsmith.desktop" ||
  fail "the desktop entry is not valid"
# Any error, warning or info fails (--strict). The id is the reverse of the homepage's
# domain, kelvo.example; the validator does not know the top-level domain .example, which is
# reserved for examples (RFC 2606), and says the id may not be one (cid-maybe-not-rdns).
appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic \
  "$stage/deb/usr/share/metainfo/example.kelvo.tagsmith.metainfo.xml" ||
  fail "the AppStream entry is not valid"

[ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "LIESMICH.TXT tagsmith.exe " ] ||
  fail "$zip does not hold LIESMICH.TXT and tagsmith.exe alone, in this order"
# The players' text: every line ends in CR LF, and read as code page 1252 it is the source.
unzip -p "$zip" LIESMICH.TXT >"$stage/LIESMICH.TXT"
if LC_ALL=C grep -q $'[^\r]$\|^$' "$stage/LIESMICH.TXT"; then
  fail "LIESMICH.TXT in $zip has a line that does not end in CR LF"
fi
sed 's/\r$//' "$stage/LIESMICH.TXT" | iconv -f CP1252 -t UTF-8 | cmp -s - <(players_text) ||
  fail "LIESMICH.TXT in $zip is not resources/LIESMICH.txt in code page 1252"
grep -q "^Version $version"$'\r$' "$stage/LIESMICH.TXT" ||
  fail "LIESMICH.TXT in $zip does not name the version $version"
# It names no shortcut file the zip does not hold.
if grep -q '\.url\b' "$stage/LIESMICH.TXT"; then
  fail "LIESMICH.TXT in $zip names a .url file, which the zip does not hold"
fi

# The same bytes again from a build from scratch: nothing of the moment (a time, a path, an
# order) gets into the packages.
make_packages "$stage/again" --clean-first >/dev/null
for package in "$deb" "$zip"; do
  cmp "$package" "$stage/again/$(basename "$package")" ||
    fail "$package differs when built again: not reproducible"
done

ls -l "$out"
