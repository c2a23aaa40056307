#!/usr/bin/env bash
# The layers point one way: the engine (platform/) includes nothing of the
# game, and only the window backend (platform/sdl/) sees SDL or OpenGL.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"
game_dirs='app|session|encounters|weapons|progression|world|shell|monetisation'
fail=0

# Every #include "folder/..." inside platform/ must name a platform folder.
if hits="$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($game_dirs)/" platform)"; then
  echo "FAILED: the engine includes game code:"; echo "$hits"; fail=1
fi
# SDL, GL, GLES and EGL headers only under platform/sdl/.
sources="$(find . -path ./build -prune -o -path ./.git -prune -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.cc' \) -print |
  grep -v '^\./platform/sdl/' || true)"
if [ -n "$sources" ] &&
   hits="$(echo "$sources" | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/)' || true)" &&
   [ -n "$hits" ]; then
  echo "FAILED: only platform/sdl may see SDL or GL:"; echo "$hits"; fail=1
fi
[ "$fail" = 0 ] && echo "layers: platform/ includes no game folder; SDL and GL stay in platform/sdl/"
exit "$fail"
