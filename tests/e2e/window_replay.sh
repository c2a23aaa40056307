#!/usr/bin/env bash
# A run played in a window (its frame times as the clock measured them, its
# screen, its taps) and recorded replays headless to the same game: exit 0
# and the recorded hash. The same file watched in a window gives it too, and
# the window kept the run in replays/; clicks on its replay bar steer the
# watching and never the game. Needs a display server (Xvfb); where
# none can be started the test is skipped (exit 77) and says why.
#   window_replay.sh GAME SCRIPT BAR_CONTROLS BAR_BACK
set -euo pipefail
game="$1"
script="$2"
bar_controls="$3"
bar_back="$4"
command -v xvfb-run >/dev/null || { echo "e2e: skipped: no xvfb-run here to open a window in (apt install xvfb)"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
hash_in() { tr -d ' \n' <"$1" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4; }
frames_in() { tr -d ' \n' <"$1" | grep -o '"frames":[0-9]*' | head -1 | cut -d: -f2; }

mkdir -p "$work/data"
if ! xvfb-run -a "$game" --input-script "$script" --max-seconds 15 --record "$work/w.replay" --report "$work/w.json" \
       --data-dir "$work/data" 2>"$work/err"; then
  if grep -q "no display available" "$work/err"; then echo "e2e: skipped: Xvfb started no display"; exit 77; fi
  cat "$work/err"; echo "FAILED: the window run"; exit 1
fi
grep -q "running headless instead" "$work/err" && { echo "e2e: skipped: $(head -1 "$work/err")"; exit 77; }
grep -q '"drawCalls"' "$work/w.json" || { echo "FAILED: the run drew nothing: not a window run"; exit 1; }
ls "$work/data/replays/"run-*.replay >/dev/null || { echo "FAILED: the window kept no replay in replays/"; exit 1; }

"$game" --headless --replay "$work/w.replay" --report "$work/h.json" || { echo "FAILED: the headless replay gave exit $?"; exit 1; }
a="$(hash_in "$work/w.json")"
b="$(hash_in "$work/h.json")"
[ -n "$a" ] && [ "$a" = "$b" ] || { echo "FAILED: the window played $a, its replay $b"; exit 1; }
[ "$(frames_in "$work/w.json")" = "$(frames_in "$work/h.json")" ] || { echo "FAILED: not the same frames"; exit 1; }
echo "e2e: a window run -> $a in $(frames_in "$work/w.json") frames, replayed headless -> $b ($(stat -c %s "$work/w.replay") bytes)"

# Watched under the replay bar, its controls clicked (PAUSE, PLAY, 4x, 2x,
# 1x: the viewer's script): the same game, to its end.
xvfb-run -a "$game" --replay "$work/w.replay" --input-script "$bar_controls" --report "$work/v.json" 2>"$work/err" ||
  { cat "$work/err"; echo "FAILED: watching it"; exit 1; }
c="$(hash_in "$work/v.json")"
[ "$c" = "$a" ] || { echo "FAILED: watched in a window it played $c"; exit 1; }
[ "$(frames_in "$work/v.json")" = "$(frames_in "$work/w.json")" ] || { echo "FAILED: watching it played other frames"; exit 1; }
echo "e2e: watched in a window under the bar, its controls clicked -> $c"
# PAUSE held for a second (60 looks of the viewer), then BACK at 3 s: the
# watching leaves after about 120 frames (180 had nothing paused it).
xvfb-run -a "$game" --replay "$work/w.replay" --input-script "$bar_back" --report "$work/b.json" 2>"$work/err" ||
  { cat "$work/err"; echo "FAILED: watching it"; exit 1; }
left="$(frames_in "$work/b.json")"
[ "$left" -ge 110 ] && [ "$left" -le 130 ] || { echo "FAILED: BACK after a paused second left after $left frames, not about 120"; exit 1; }
echo "e2e: PAUSE held a second, then BACK -> left after $left frames of $(frames_in "$work/w.json")"

# Closed by the system (SIGTERM) mid-run, the window ends as a quit: the
# save written and the run kept in replays/, whole (it verifies).
mkdir -p "$work/stopped"
xvfb-run -a bash -c '"$1" --input-script "$2" --data-dir "$3" --report "$3/s.json" 2>"$3/err" & p=$!; sleep 5; kill -TERM $p; wait $p' \
  _ "$game" "$script" "$work/stopped" || { cat "$work/stopped/err"; echo "FAILED: the stopped window gave exit $?"; exit 1; }
grep -q "stopped by SIGTERM" "$work/stopped/err" || { cat "$work/stopped/err"; echo "FAILED: the window did not say it was stopped"; exit 1; }
[ -s "$work/stopped/save.data" ] || { echo "FAILED: the stopped window wrote no save"; exit 1; }
kept="$(ls "$work/stopped/replays/"run-*.replay)" || { echo "FAILED: the stopped window kept no replay"; exit 1; }
"$game" --headless --replay "$kept" --report "$work/sh.json" || { echo "FAILED: its replay gave exit $?"; exit 1; }
[ "$(hash_in "$work/sh.json")" = "$(hash_in "$work/stopped/s.json")" ] || { echo "FAILED: its replay played another game"; exit 1; }
echo "e2e: a window stopped by SIGTERM after $(frames_in "$work/stopped/s.json") frames kept its run -> $(hash_in "$work/sh.json"), verified"
