#!/usr/bin/env bash
# The layers point one way. The folders, lowest first:
#
#   platform  world  session  encounters  weapons  progression  monetisation  shell  app
#
# A folder may include itself and the folders before it, never one after it;
# the engine (platform/) includes nothing of the game, and only the window
# backend (platform/sdl/) sees SDL or OpenGL. Includes that still point up
# are listed, one "file -> header" a line, in known_upward_includes.txt: a
# new one fails, and so does a listed one that is gone (strike it out).
# The summary counts the folder pairs that include each other.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
order=(platform world session encounters weapons progression monetisation shell app)
known="tests/layout/known_upward_includes.txt"
fail=0

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
folders="$(IFS='|'; echo "${order[*]}")"

# Every "folder/..." include of every source under the ordered folders.
edges="$(grep -rnoE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($folders)/[^\"]+\"" "${order[@]}" \
  --include='*.h' --include='*.cpp' --include='*.cc' |
  sed -E 's/^([^:]+):[0-9]+:[^"]*"([^"]+)"/\1 -> \2/' | sort -u)"

upward=""
pairs=""
while read -r file _ header; do
  [ -n "$file" ] || continue
  from="${file%%/*}"; to="${header%%/*}"
  [ "$from" = "$to" ] && continue
  pairs+="$from $to"$'\n'
  if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then upward+="$file -> $header"$'\n'; fi
done <<< "$edges"

listed="$(grep -vE '^[[:space:]]*(#|$)' "$known" 2>/dev/null | sort -u || true)"
new="$(comm -23 <(printf '%s' "$upward" | sort -u) <(printf '%s\n' "$listed" | sort -u) | sed '/^$/d')"
gone="$(comm -13 <(printf '%s' "$upward" | sort -u) <(printf '%s\n' "$listed" | sort -u) | sed '/^$/d')"
if [ -n "$new" ]; then
  echo "FAILED: these includes point up the folder order (${order[*]}):"; echo "$new"; fail=1
fi
if [ -n "$gone" ]; then
  echo "FAILED: $known lists includes that no longer point up; strike them out:"; echo "$gone"; fail=1
fi

# SDL, GL, GLES and EGL headers only under platform/sdl/.
sources="$(find . -path ./build -prune -o -path ./.git -prune -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.cc' \) -print |
  grep -v '^\./platform/sdl/' || true)"
if [ -n "$sources" ] &&
   hits="$(echo "$sources" | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/)' || true)" &&
   [ -n "$hits" ]; then
  echo "FAILED: only platform/sdl may see SDL or GL:"; echo "$hits"; fail=1
fi

# Folder pairs that include each other, both ways.
mutual="$(printf '%s' "$pairs" | sort -u | awk '{ seen[$1" "$2] = 1 } END { for (p in seen) { split(p, f, " "); if ((f[2]" "f[1]) in seen && f[1] < f[2]) print f[1] " <-> " f[2] } }' | sort)"
count="$(printf "%s\n" "$mutual" | grep -c . || true)"
echo "layers: ${order[*]}; upward includes still listed: $(printf "%s\n" "$listed" | grep -c . || true); folder pairs including each other: $count"
[ -n "$mutual" ] && echo "$mutual"
[ "$fail" = 0 ] && echo "layers: no new include points up; SDL and GL stay in platform/sdl/"
exit "$fail"
