#!/usr/bin/env bash
# The layers point one way. The folders, lowest first:
#
#   platform  world  session  encounters  weapons  progression  monetisation  shell  app
#
# A folder may include itself and the folders before it, never one after it,
# and any include that points up fails; the engine (platform/) includes
# nothing of the game, and only the window backend (platform/sdl/) sees SDL
# or OpenGL. The summary counts the folder pairs that include each other:
# with no upward include there can be none, and the count says so.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
order=(platform world session encounters weapons progression monetisation shell app)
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

upward="$(printf '%s' "$upward" | sort -u | sed '/^$/d')"
if [ -n "$upward" ]; then
  echo "FAILED: these includes point up the folder order (${order[*]}):"; echo "$upward"; fail=1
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
echo "layers: ${order[*]}; upward includes: $(printf "%s\n" "$upward" | grep -c . || true); folder pairs including each other: $count"
[ -n "$mutual" ] && echo "$mutual"
[ "$fail" = 0 ] && echo "layers: no include points up; SDL and GL stay in platform/sdl/"
exit "$fail"
