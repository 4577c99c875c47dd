#!/usr/bin/env bash
# Builds Tagsmith for Linux and starts it on a game folder: the one given, or else a demo
# folder made fresh in the temporary directory, holding a small baseq3/q3config.cfg.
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
    'seta name "Player"' >"$game/baseq3/q3config.cfg"
  printf '[InternetShortcut]\r\nURL=https://www.debian.org/\r\n' >"$game/Kelvo-Homepage.url"
  echo "demo game folder: $game"
fi

exec "$repo/build/linux-app/tagsmith" "$game"
