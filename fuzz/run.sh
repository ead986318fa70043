#!/usr/bin/env bash
# run.sh <seconds> [targets...]: builds the libFuzzer targets with clang (build-fuzz/; build/fuzz
# is the sanitizer build's own fuzz folder) and runs each for <seconds>, at most $FUZZ_JOBS (3)
# at a time under nice. Seeds come from the sample game ($GAME_SAMPLE_DIR, else the fuzz
# build's own); each target's corpus grows in build-fuzz/corpus/<target>/ and new crashes,
# time-outs and out-of-memory inputs are saved into fuzz/regressions/<target>/. A summary
# line per target goes to build-fuzz/logs/.
# The ogg target runs in fork mode and goes on past crashes: the system's libogg and libvorbis
# fail on some damaged streams. A saved input whose fault lies inside a system library rather
# than in the game's code goes to fuzz/system-library/<target>/ (not replayed by the tests),
# one input for each place of failure; later inputs failing at the same place are dropped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: run.sh <seconds> [targets...]}
shift
build=$root/build-fuzz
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

# Extra libFuzzer flags by target.
flags_ogg="-fork=1 -ignore_crashes=1"

# Where a saved input fails inside a system library ("function (library+offset)" of the first
# frame of its report that is a source file or a shared library other than the C and C++
# runtimes; the sanitizer's own interceptors are neither), or nothing when it fails in the
# game's code or no longer fails. A leak report is taken again with full stacks, since the
# fast unwinder misses the libraries' frames: a leak that the suppressions then cover, or that
# is not reported again, is the library's.
system_failure() {
  local t=$1 input=$2 report frame
  if report=$("$build/fuzz/fuzz_$t" -runs=1 "$input" 2>&1); then
    # A leak found in the fuzzing loop that a run of its own does not report: the stack that
    # the loop took was cut short inside the library.
    [[ $input != */leak-* ]] || echo "leak covered by fuzz/lsan.supp"
    return 0
  fi
  if grep -q 'LeakSanitizer' <<<"$report"; then
    if ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 "$build/fuzz/fuzz_$t" -runs=1 "$input" >/dev/null 2>&1; then
      echo "leak covered by fuzz/lsan.supp"
    fi
    return 0
  fi
  frame=$(grep -E '^ +#[0-9]+ 0x' <<<"$report" | grep -v -E '/(libc|libm|libstdc\+\+|libgcc_s|ld-linux[^/]*)\.so' |
    grep -E '\.so(\.[0-9]+)*\+0x|\.(cpp|cc|c|h):[0-9]+' | head -1 || true)
  if [[ $frame =~ \.so(\.[0-9]+)*\+0x ]]; then
    sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ //; s/ \(BuildId.*//' <<<"$frame"
  fi
}

run() {
  local t=$1 flags_var=flags_$1
  mkdir -p "$build/corpus/$t" "$root/fuzz/regressions/$t"
  local before
  before=$(ls "$root/fuzz/regressions/$t")
  # shellcheck disable=SC2086
  nice "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    ${!flags_var:-} -artifact_prefix="$root/fuzz/regressions/$t/" "$build/corpus/$t" "$build/seeds/$t" \
    >"$build/logs/$t.log" 2>&1 || true
  local f where moved=0 known=$root/fuzz/system-library/$t/places
  for f in $(ls "$root/fuzz/regressions/$t" | grep -E '^(crash|leak)-' || true); do
    grep -qxF "$f" <<<"$before" && continue
    where=$(system_failure "$t" "$root/fuzz/regressions/$t/$f")
    [ -n "$where" ] || continue
    mkdir -p "$root/fuzz/system-library/$t"
    touch "$known"
    if grep -qF "$where|" "$known"; then
      rm "$root/fuzz/regressions/$t/$f"
    else
      mv "$root/fuzz/regressions/$t/$f" "$root/fuzz/system-library/$t/"
      echo "$where|$f" >>"$known"
    fi
    moved=$((moved + 1))
  done
  # Executions: the final statistics, or in fork mode the last progress line (#N: ...).
  local runs
  runs=$(grep -h 'stat::number_of_executed_units' "$build/logs/$t.log" | tail -1 | awk '{print $2}' || true)
  [ -n "$runs" ] || runs=$(grep -h -o -E '^#[0-9]+' "$build/logs/$t.log" | tail -1 | tr -d '#' || true)
  echo "$t: ${runs:-0} executions," \
    "$(ls "$root/fuzz/regressions/$t" | grep -c -E '^(crash|timeout|oom|leak|slow-unit)-' || true) findings saved," \
    "$moved failing inside system libraries (fuzz/system-library/$t)"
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
