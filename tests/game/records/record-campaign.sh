#!/usr/bin/env bash
# Plays a whole campaign to the victory in the real program with real X events (xdotool) while
# recording it, and writes the record and the game's lines, each after its step, beside this
# script: campaign.rec and campaign-lines.txt, which CampaignReplayTest replays and compares.
# Run it from anywhere after a build, when a change to the game has changed its course:
#   tests/game/records/record-campaign.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
cd "$root"
source scripts/display.sh
source scripts/audio.sh

work="$(mktemp -d)"
trap 'kill "${game:-}" 2>/dev/null || true; rm -rf "$work"; kill "${ORVIK_XVFB_PID:-}" 2>/dev/null || true' EXIT
cp -r build/run/. "$work/"
title="SevraRecord$$"
{ echo "window_title:$title,"; cat build/run/ov-config.txt; } > "$work/ov-config.txt"
log="$work/game.log"

(cd "$work" && ORVIK_CONFIG="$work/ov-config.txt" ORVIK_LOG="$log" ORVIK_RECORD="$work/campaign.rec" \
  exec "$root/build/bin/sevra" >/dev/null 2>&1) &
game=$!
window="$(xdotool search --sync --name "^$title\$" | head -1)"
xdotool windowfocus --sync "$window"

count() { grep -c -- "$1" "$log" || true; }
# Waits until the game has written no line for $1 seconds (the engine's own lines, such as
# "Can't keep up!" on a busy machine, do not count).
quiet() {
  local lines=-1
  while [ "$(count ' | ')" != "$lines" ]; do
    lines="$(count ' | ')"
    sleep "$1"
  done
}
# A left click on a cell of the 80 x 24 grid of the 1120 x 648 window.
click() {
  xdotool mousemove --sync --window "$window" "$(awk "BEGIN { print int($1 * 14) }")" \
    "$(awk "BEGIN { print int($2 * 27) }")" click 1
}

sleep 1
xdotool key space
sleep 1
xdotool key p; sleep 1; xdotool key c; sleep 1; xdotool key p
quiet 3
moves=(3 1 1 2 3 4 1 1 3 1 3 1 1 4 1 1 1)
places=("" "8 2.9" "24 2.9" "8 5.3" "24 5.3")
for move in "${moves[@]}"; do
  turns="$(( $(count 'Phase | end turn.') + $(count 'enemy spawn.') ))"
  click ${places[$move]}
  click 40 4.1
  while [ "$(( $(count 'Phase | end turn.') + $(count 'enemy spawn.') ))" = "$turns" ]; do sleep 0.2; done
  quiet 4
done
sleep 15
xdotool key q
wait "$game"

grep -q 'Phase | 5 enemy spawn.' "$log"
cp "$work/campaign.rec" "$here/campaign.rec"
sed -n 's/^[0-9:]\{8\} \+\(-\?[0-9]\+\) \(.* | .*\)$/\1 \2/p' "$log" > "$here/campaign-lines.txt"
echo "recorded $(wc -l < "$here/campaign.rec") lines of input and $(wc -l < "$here/campaign-lines.txt") game lines"
