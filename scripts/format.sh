#!/usr/bin/env bash
# Applies .clang-format (layout and the order of includes) to every C++ source of the tree.
#   scripts/format.sh            rewrites the files that need it
#   scripts/format.sh --check    changes nothing; lists the files that need it and fails if any
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  echo "$formatter not found (scripts/install-deps.sh core installs it)" >&2
  exit 2
fi

# The sources as git knows them, new files included; a tree without git: every source outside
# the build folders.
sources=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t sources < <(find . \( -path ./build -o -path ./out \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||')
fi

# git still lists a file that was deleted but not yet staged.
present=()
for file in "${sources[@]}"; do [ -f "$file" ] && present+=("$file"); done

if ! $check; then
  "$formatter" -i -- "${present[@]}"
  exit 0
fi

# One run over all of them: it names each place that would change as "file:line:column: ...".
if report=$("$formatter" --dry-run -Werror -- "${present[@]}" 2>&1); then
  echo "${#present[@]} sources, all formatted"
  exit 0
fi
unformatted=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [ -z "$unformatted" ]; then
  echo "$report" >&2  # it failed otherwise, for instance on .clang-format itself
else
  echo "not formatted as .clang-format says (scripts/format.sh formats them):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
fi
exit 1
