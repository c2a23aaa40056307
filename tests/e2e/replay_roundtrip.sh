#!/usr/bin/env bash
# A recorded run plays back to the same game: --record on an autopilot level
# and on a scripted run with panels, taps and developer keys, then
# --headless --replay of each exits 0 with the recorded hash. A changed byte
# is refused (exit 2, the checksum), junk and a cut file too, each with one
# line; the recorded file of a level stays small.
#   replay_roundtrip.sh GAME SCRIPT
set -euo pipefail
game="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
hash_in() { tr -d ' \n' <"$1" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4; }

roundtrip() {  # roundtrip NAME OPTIONS...
  local name="$1"
  shift
  mkdir -p "$work/$name"
  "$game" --headless --data-dir "$work/$name" --record "$work/$name.replay" --report "$work/$name.json" "$@"
  "$game" --headless --replay "$work/$name.replay" --report "$work/$name.back.json"
  local a b
  a="$(hash_in "$work/$name.json")"
  b="$(hash_in "$work/$name.back.json")"
  [ -n "$a" ] && [ "$a" = "$b" ] || { echo "FAILED: $name recorded $a, played back $b"; exit 1; }
  echo "e2e: $name -> $a recorded and played back ($(stat -c %s "$work/$name.replay") bytes)"
}
roundtrip autopilot --autopilot --seed 4 --level 1
roundtrip script --seed 5 --level 6 --max-seconds 90 --input-script "$script"

refused() {  # refused WHAT FILE SAYS
  set +e
  "$game" --headless --replay "$2" >/dev/null 2>"$work/err"
  local code=$?
  set -e
  [ "$code" -eq 2 ] || { echo "FAILED: $1: exit $code, not 2"; cat "$work/err"; exit 1; }
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF "$3" "$work/err" || { echo "FAILED: $1: said $(cat "$work/err")"; exit 1; }
  echo "e2e: $1 -> exit 2: $(cat "$work/err")"
}
cp "$work/autopilot.replay" "$work/changed.replay"
size=$(stat -c %s "$work/changed.replay")
printf '\x5a' | dd of="$work/changed.replay" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null
refused "a changed byte" "$work/changed.replay" "checksum"
head -c $((size / 3)) "$work/autopilot.replay" >"$work/cut.replay"
refused "a cut file" "$work/cut.replay" "truncated"
head -c 4000 /dev/urandom >"$work/junk.replay"
refused "junk" "$work/junk.replay" "not a replay"
refused "an input script" "$script" "not a replay"
