#!/usr/bin/env bash
# Runs the game under Valgrind's memcheck, headless, from a copy of the run folder of BUILD
# (default build/): it plays the splash, loads every asset and shows the title screen for a few
# seconds of game loop, then is stopped with SIGTERM (a headless game has no other way out).
# Fails when memcheck reports an error or a definite leak.
#   scripts/memcheck.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
command -v valgrind >/dev/null || { echo "memcheck.sh: valgrind is not installed" >&2; exit 2; }
run="$(mktemp -d)"
trap '[ -n "${ORVIK_KEEP_RUN:-}" ] || rm -rf "$run"' EXIT
cp -r "$build/run/." "$run/"
rm -f "$run"/*.log
printf 'headless:true,\nframe_time:33,\n' > "$run/ov-config.txt"
export ORVIK_CONFIG="$run/ov-config.txt" ORVIK_LOG="$run/orvik.log"
ORVIK_AUDIO_DIR="$run/audio"
source scripts/audio.sh

(cd "$run" && exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
   --errors-for-leak-kinds=definite --error-exitcode=99 --log-file="$run/memcheck.txt" \
   "$build/bin/sevra") &
game=$!
for _ in $(seq 1 600); do
  grep -q "Sprite 'exp2' loaded." "$run/orvik.log" 2>/dev/null && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.5
done
sleep 5
kill -TERM "$game" 2>/dev/null || true
wait "$game" && status=0 || status=$?
grep -E "ERROR SUMMARY|definitely lost|Process terminating" "$run/memcheck.txt" || true
if [ "$status" -eq 99 ] || ! grep -q "ERROR SUMMARY: 0 errors" "$run/memcheck.txt"; then
  cat "$run/memcheck.txt"
  exit 1
fi
grep -q "Sprite 'exp2' loaded." "$run/orvik.log" || { echo "memcheck.sh: the title was never reached" >&2; cat "$run/orvik.log"; exit 1; }
echo "memcheck: no error, no definite leak"
