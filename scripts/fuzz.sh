#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for SECONDS (default 60), at most
# JOBS targets at once (default 3). Inputs that crash land in
# tests/fuzz/corpus/<target>/ as crash-*, where the sanitizer build of
# scripts/test.sh replays them from then on. Prints executions and findings.
# With "replay" instead of SECONDS it builds the targets and runs each input
# of the kept corpus once, without fuzzing (as CI does, so they keep building).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-3}
"$here/scripts/install-deps.sh"
# clang and its libFuzzer runtime.
"$here/scripts/install-deps.sh" clang libclang-rt-14-dev
build="$here/build/fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DKZ_SANITIZE=ON -DKZ_FUZZ=ON -DKZ_BUILD_TESTS=ON -DKZ_BUILD_BENCH=OFF >/dev/null
targets=(book records grid_file numbers household)
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [ "$seconds" = replay ]; then
  status=0
  for name in "${targets[@]}"; do
    if "$build/tests/fuzz/fuzz_$name" -runs=0 "$here/tests/fuzz/corpus/$name" >"$build/replay_$name.log" 2>&1; then
      echo "fuzz_$name: corpus replayed"
    else
      echo "fuzz_$name: replay failed (log: $build/replay_$name.log)"
      tail -n 30 "$build/replay_$name.log"
      status=1
    fi
  done
  exit $status
fi

run_one() {
  local name=$1 seeds="$here/tests/fuzz/corpus/$1" work="$build/corpus/$1"
  mkdir -p "$work" "$seeds"
  # New inputs go to the work folder; the kept corpus only gains crash inputs.
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
    -artifact_prefix="$seeds/crash-" "$work" "$seeds" >"$build/fuzz_$name.log" 2>&1 || true
}
export -f run_one
export here build seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
for name in "${targets[@]}"; do
  log="$build/fuzz_$name.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(grep -c -E '^==[0-9]+==ERROR|runtime error|deadly signal|Test unit written' "$log" || true)
  echo "fuzz_$name: ${runs:-0} executions in ${seconds} s, ${found:-0} findings (log: $log)"
  [ "${found:-0}" -eq 0 ] || status=1
done
exit $status
