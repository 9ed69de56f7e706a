#!/usr/bin/env bash
# The performance report in one go: builds the release preset, runs every benchmark and prints the
# table of the README's performance section (Markdown). Full outputs are kept in build/release/report/.
#
#   scripts/bench.sh            everything (a few minutes)
#   BENCH_SKIP_BUILD=1 ...      use the release build as it is
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${BENCH_SKIP_BUILD:-0}" != 1 ]; then
  ./scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release
fi
bench=build/release/bench
out=build/release/report
mkdir -p "$out"

# Runs one benchmark (bounded), keeping its output; a missing or failing one is said in the table.
run() {
  local name=$1 arg binary=""
  shift
  for arg in "$@"; do
    case $arg in */bench/*) binary=$arg && break ;; esac
  done
  if [ ! -x "$binary" ]; then
    echo "not built" >"$out/$name.txt"
    return
  fi
  timeout 900 "$@" >"$out/$name.txt" 2>&1 || echo "exit status $?" >>"$out/$name.txt"
}
x11() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
row() { printf '| %s | %s |\n' "$1" "$2"; }
# The value part of the first line of a kept output that matches a pattern, or "n/a".
pick() {
  local line
  line=$(grep -m1 -E "$2" "$out/$1.txt" 2>/dev/null || true)
  echo "${line:-n/a}" | sed -E 's/^[[:space:]]+//; s/[[:space:]]+/ /g'
}

echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(free -g | awk '/Mem:/ {print $2}') GiB"
echo
echo "| measure | figure |"
echo "|---|---|"

# Simulation per frame of every level type that has a benchmark of its own.
for level_bench in "$bench"/game/*/*_bench; do
  [ -x "$level_bench" ] || continue
  name=$(basename "$level_bench")
  case $name in startup_bench | sound_table_bench) continue ;; esac
  run "$name" "$level_bench"
  # Section headings (lines ending in a colon) name the rows below them.
  section=""
  while IFS= read -r line; do
    case $line in
      *: | *:\ ) section=" — ${line%:*}" ;;
      *median*) row "$name$section" "$(echo "$line" | sed -E 's/^[[:space:]]+//; s/[[:space:]]+/ /g')" ;;
    esac
  done < <(grep -v '^\[' "$out/$name.txt" | head -60)
done

run crowd_field "$bench/engine/physics/crowd_field_bench"
while IFS= read -r line; do
  row "crowd field N / others / median us / p90 us" "$(echo "$line" | awk '{print $1" / "$2" / "$3" / "$4}')"
done < <(grep -E '^ *[0-9]+ +(apart|collide)' "$out/crowd_field.txt")

run startup_headless "$bench/game/flow/startup_bench"
row "start-up, headless" "$(pick startup_headless 'lobby state')"
run startup_window xvfb-run -a -s "-screen 0 1280x1024x24" "$bench/game/flow/startup_bench" --window
row "start-up, window (Xvfb)" "$(pick startup_window 'lobby state')"

run render_crowd env GALLIUM_NOOP=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$bench/engine/render/bench_render_crowd"
row "render: draw calls" "$(pick render_crowd "^gl .*draws [0-9]")"
row "render: CPU submit" "$(pick render_crowd "^gl .*submit")"
run render_crowd_200 env GALLIUM_NOOP=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$bench/engine/render/bench_render_crowd" \
  --contestants 200
row "render, 200 contestants: draw calls" "$(pick render_crowd_200 "^gl .*draws [0-9]")"
row "render, 200 contestants: CPU submit" "$(pick render_crowd_200 "^gl .*submit")"

run store "$bench/engine/platform/bench_key_value_store"
row "store: one committed write" "$(pick store 'SetInt')"

# Peak memory of a whole autoplayed season (headless) and of one level in the window.
season_dir=$(mktemp -d)
trap 'rm -rf "$season_dir"' EXIT
if command -v /usr/bin/time >/dev/null; then
  /usr/bin/time -f "%M" -o "$out/season_rss.txt" timeout 900 build/release/app/recess --headless --seed 1 \
    --autoplay --levels 8 --seconds 3600 --data-dir "$season_dir" >"$out/season.txt" 2>&1 || true
  row "autoplayed season, headless: peak RSS" "$(tail -1 "$out/season_rss.txt") KiB"
  row "autoplayed season, headless: summary" "$(grep -o '"ok":[a-z]*' "$out/season.txt" | head -1), $(grep -o '"wallTime":[0-9.]*' "$out/season.txt" | head -1)"
  rm -rf "$season_dir" && mkdir -p "$season_dir"
  x11 /usr/bin/time -f "%M" -o "$out/window_rss.txt" timeout 900 build/release/app/recess --seed 1 \
    --autoplay --levels 1 --seconds 600 --data-dir "$season_dir" >"$out/window.txt" 2>&1 || true
  row "one autoplayed level in the window: peak RSS" "$(tail -1 "$out/window_rss.txt") KiB"
else
  row "peak RSS" "needs /usr/bin/time (package time)"
fi
