#!/usr/bin/env bash
# The system stopping the program (SIGTERM, as a session's end or a task
# manager sends) ends a run as a quit: a headless --record run stopped
# mid-level leaves a whole replay, which plays back to the run's own hash
# (exit 0), and the report it printed.
#   stop_signal.sh GAME
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
hash_in() { tr -d ' \n' <"$1" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4; }
frames_in() { tr -d ' \n' <"$1" | grep -o '"frames":[0-9]*' | head -1 | cut -d: -f2; }

mkdir -p "$work/data"
# Ten levels of the autopilot: far more than the seconds it is given.
"$game" --headless --autopilot --seed 4 --level 1 --levels 9 --data-dir "$work/data" --record "$work/r.replay" \
  --report "$work/r.json" 2>"$work/err" &
pid=$!
# Stopped in the levels after the first (its end writes the records beside the save).
for _ in $(seq 1 300); do
  [ -e "$work/data/records.json" ] && break
  sleep 0.1
done
sleep 0.2
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
[ "$code" = 0 ] || { cat "$work/err"; echo "FAILED: the stopped run gave exit $code"; exit 1; }
grep -q "stopped by SIGTERM" "$work/err" || { cat "$work/err"; echo "FAILED: the run did not say it was stopped"; exit 1; }
frames="$(frames_in "$work/r.json")"
[ "${frames:-0}" -gt 600 ] || { echo "FAILED: stopped after ${frames:-no} frames: not mid-run"; exit 1; }
grep -q '"outcome":"unfinished"' <(tr -d ' \n' <"$work/r.json") || { echo "FAILED: the last level is not unfinished"; exit 1; }

"$game" --headless --replay "$work/r.replay" --report "$work/h.json" || { echo "FAILED: its replay gave exit $?"; exit 1; }
a="$(hash_in "$work/r.json")"
b="$(hash_in "$work/h.json")"
[ -n "$a" ] && [ "$a" = "$b" ] || { echo "FAILED: the run played $a, its replay $b"; exit 1; }
[ "$(frames_in "$work/h.json")" = "$frames" ] || { echo "FAILED: the replay played other frames"; exit 1; }
echo "e2e: stopped by SIGTERM after $frames frames -> $a, its replay verifies -> $b ($(stat -c %s "$work/r.replay") bytes)"
