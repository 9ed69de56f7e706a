#!/usr/bin/env bash
# Runs every fuzz target for a while: scripts/fuzz.sh [seconds per target] (default 60); FUZZ_JOBS
# targets at once (default 1).
# Builds the `asan` preset (clang, ASan + UBSan, with the fuzz targets) first. Each target starts from its seeds
# in fuzz/seeds/<target> (never changed) and grows a working corpus in build/asan/fuzz-corpus/<target>;
# a crash leaves its input in build/asan/fuzz-crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi

# The target names, as fuzz/CMakeLists.txt lists them.
targets=$(sed -n '/set(fuzz_targets/,/)/p' fuzz/CMakeLists.txt | tr -d '()' | tr ' ' '\n' | grep '^fuzz_' || true)
if [ "${FUZZ_SKIP_SETUP:-0}" != 1 ]; then
  ./scripts/install-deps.sh
  cmake --preset asan >/dev/null
  # shellcheck disable=SC2086
  cmake --build --preset asan --target $targets
fi
crashes_dir=build/asan/fuzz-crashes
mkdir -p "$crashes_dir"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# FUZZ_JOBS targets run at once (default 1; each libFuzzer run uses one core).
jobs=${FUZZ_JOBS:-1}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Runs one target and leaves its table row, and "failed" when it failed, in $results.
run_target() {
  local target=$1 corpus=build/asan/fuzz-corpus/$1 log=build/asan/fuzz-$1.log status=0 runs
  mkdir -p "$corpus"
  : >"$log"
  # Inputs that once failed are replayed first: each must pass for good.
  if [ -d "fuzz/regressions/$target" ]; then
    "build/asan/fuzz/$target" fuzz/regressions/"$target"/* >"$log" 2>&1 || status=$?
  fi
  if [ "$status" -eq 0 ]; then
    # -timeout catches inputs that take too long (slow parsing counts as a failure, like a crash).
    timeout $((seconds + 120)) "build/asan/fuzz/$target" "$corpus" "fuzz/seeds/$target" \
      -dict="fuzz/dicts/$target.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix="$crashes_dir/$target-" -print_final_stats=1 >>"$log" 2>&1 || status=$?
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  if [ "$status" -eq 0 ]; then
    printf '%-28s %12s %8s\n' "$target" "${runs:-?}" 0 >"$results/$target"
  else
    printf '%-28s %12s %8s   (see %s)\n' "$target" "${runs:-?}" 1 "$log" >"$results/$target"
    grep -m3 -E 'ERROR|runtime error|fuzz check failed|Test unit written' "$log" | sed 's/^/    /' \
      >>"$results/$target" || true
    touch "$results/$target.failed"
  fi
}

for target in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait

passed=0
failed=0
printf '%-28s %12s %8s\n' target executions crashes
for target in $targets; do
  cat "$results/$target"
  if [ -e "$results/$target.failed" ]; then failed=$((failed + 1)); else passed=$((passed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
