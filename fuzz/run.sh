#!/usr/bin/env bash
# run.sh <seconds> [targets...]: builds the libFuzzer targets with clang (build/fuzz) and runs
# each for <seconds>, at most $FUZZ_JOBS (3) at a time under nice. Seeds come from the sample
# game ($GAME_SAMPLE_DIR, else the fuzz build's own); each target's corpus grows in
# build/fuzz/corpus/<target>/ and new crashes, time-outs and out-of-memory inputs are saved
# into fuzz/regressions/<target>/. A summary line per target goes to build/fuzz/logs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: run.sh <seconds> [targets...]}
shift
build=$root/build/fuzz
all="ini settings csv tga jpeg wav ogg design progress anm font mask menu soundscript minigame"
targets=${*:-$all}
jobs=${FUZZ_JOBS:-3}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  ${CCACHE_DIR:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache} >/dev/null
names=fuzz_replay
for t in $targets; do names="$names fuzz_$t"; done
sample=${GAME_SAMPLE_DIR:-}
if [ -z "$sample" ]; then
  sample=$build/sample
  names="$names sample"
fi
# FUZZ_NO_BUILD=1 runs the programs as last built.
# shellcheck disable=SC2086
[ -n "${FUZZ_NO_BUILD:-}" ] || nice cmake --build "$build" -j "$jobs" --target $names

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_SAMPLE_DIR=$sample
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
"$build/fuzz/fuzz_replay" --make-seeds "$sample" "$build/seeds"
mkdir -p "$build/logs"

run() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$root/fuzz/regressions/$t"
  nice "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$root/fuzz/regressions/$t/" "$build/corpus/$t" "$build/seeds/$t" \
    >"$build/logs/$t.log" 2>&1 || true
  echo "$t: $(grep -h 'stat::number_of_executed_units' "$build/logs/$t.log" | tail -1 | awk '{print $2}') executions," \
    "$(ls "$root/fuzz/regressions/$t" | grep -c -E '^(crash|timeout|oom|leak|slow-unit)-' || true) findings saved"
}

running=0
for t in $targets; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
