#!/usr/bin/env bash
# idle_cpu.sh <game binary> <sample folder> [seconds] [sync]
# CPU time the game takes per second of wall time while it sits on a menu in a window:
# (user + system time of all its threads) / wall time, in percent of one core. Without a
# DISPLAY it starts Xvfb. With xdotool it presses a key on the first screen, which leads to the
# main menu (with the new-player dialog when there is no player yet); otherwise it measures
# the first screen. sync is written to game.ini [main] "sync" (default 0: no vertical sync).
# Compare two builds in one run on a quiet machine: the figures are only comparable there.
set -euo pipefail
game=$(realpath "$1")
sample=$(realpath "$2")
seconds=${3:-10}
sync=${4:-0}

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$sample/." "$work/game"
sed -i -e "s/^sync=.*/sync=$sync/" -e "s/^FullScreen=.*/FullScreen=0/" "$work/game/game.ini"
mkdir -p "$work/xdg" "$work/run"
chmod 700 "$work/run"

if [[ -z ${DISPLAY:-} ]]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi

cd "$work/game"
XDG_DATA_HOME=$work/xdg XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
game_pid=$!

# The splash screens, then a key press on the first screen.
sleep 6
if command -v xdotool >/dev/null; then
  xdotool key space >/dev/null 2>&1 || true
  sleep 2
fi

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(date +%s.%N)
c0=$(ticks)
sleep "$seconds"
c1=$(ticks)
t1=$(date +%s.%N)
awk -v c="$((c1 - c0))" -v hz="$hz" -v a="$t0" -v b="$t1" \
  'BEGIN { printf "cpu per wall second: %.1f%% of one core (%.2f s CPU in %.2f s)\n", 100 * c / hz / (b - a), c / hz, b - a }'
