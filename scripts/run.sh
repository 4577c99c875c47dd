#!/usr/bin/env bash
# Builds Tagsmith for Linux and starts it on a game folder: the one given, or else a demo
# folder made fresh in the temporary directory, as a player of today's game has it: a small
# baseq3/q3config.cfg that gives a coloured name, and baseq3/pak8.pk3, the pack that release 1.32
# and every later engine bring, by which Tagsmith writes their '^' colour codes.
#   scripts/run.sh [GAME_FOLDER]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

# The program alone: none of the test tools is installed or built.
"$repo/scripts/install-deps.sh" run
(cd "$repo" && cmake --preset linux-app >/dev/null && cmake --build --preset linux-app)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tagsmith needs a graphical display, and none is set (DISPLAY is empty)." >&2
  echo "Start it from a desktop session, or under Xvfb: xvfb-run $0 $*" >&2
  exit 1
fi
if [ $# -ge 1 ]; then
  game=$1  # Tagsmith itself says why, if it is no folder
else
  game=$(mktemp -d "${TMPDIR:-/tmp}/tagsmith-demo.XXXXXX")
  mkdir -p "$game/baseq3"
  printf '%s\r\n' 'seta r_mode "4"' 'seta com_maxfps "85"' 'bind SPACE "+moveup"' \
    'seta name "^1Pla^3yer^7"' >"$game/baseq3/q3config.cfg"
  # An empty zip stands in for the pack: Tagsmith only looks whether it is there.
  printf 'PK\005\006%018d' 0 | tr 0 '\000' >"$game/baseq3/pak8.pk3"
  printf '[InternetShortcut]\r\nURL=https://www.debian.org/\r\n' >"$game/Kelvo-Homepage.url"
  echo
  echo "Tagsmith starts on a demo game folder, made for this run: $game"
  echo "Its file is $game/baseq3/q3config.cfg; the folder stays when Tagsmith ends."
fi

exec "$repo/build/linux-app/tagsmith" "$game"
