#!/usr/bin/env bash
# Kill-soak: plays seasons unattended while this script kills the game with SIGKILL at random moments,
# restarting it on the same data folder each time. After every kill the store must pass its integrity
# check, the day must never go backwards and no committed coins may be lost; every tenth kill (and at
# the end) the game must start again, reach the lobby and finish a level (no crash loop).
#
#   scripts/soak.sh [kills]        default 200 kills; RECESS_BIN picks the binary (default: ci build)
set -euo pipefail
cd "$(dirname "$0")/.."

kills=${1:-200}
bin=${RECESS_BIN:-./build/ci/app/recess}
if ! [[ "$kills" =~ ^[0-9]+$ ]] || [ "$kills" -lt 1 ]; then
  echo "usage: scripts/soak.sh [kills]" >&2
  exit 2
fi
if [ ! -x "$bin" ]; then
  echo "soak: no game binary at $bin (build it first: cmake --build --preset ci)" >&2
  exit 2
fi
command -v sqlite3 >/dev/null || { echo "soak: sqlite3 is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }

data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
store="$data_dir/settings.db"
# Purchases in the lobby spend coins on purpose; the soak plays only, so coins can only grow.
lobby_flag=()
if "$bin" --help 2>/dev/null | grep -q -- "--no-lobby"; then lobby_flag=(--no-lobby); fi

integrity_failures=0
regressions=0
crash_loops=0
last_day=1
last_gold=0

# Prints "<integrity> <day> <gold>" for the store as the next start of the game would find it.
read_store() {
  if [ ! -f "$store" ]; then
    echo "ok 1 0"
    return
  fi
  local integrity day gold
  integrity=$(timeout 20 sqlite3 "$store" "PRAGMA integrity_check;" 2>&1 | head -1) || integrity="failed"
  day=$(timeout 20 sqlite3 "$store" \
    "SELECT json_extract(value, '\$.displayLevel') FROM entries WHERE key = 'DataLevel2_0';" 2>/dev/null) || day=""
  gold=$(timeout 20 sqlite3 "$store" "SELECT value FROM entries WHERE key = 'GOLD';" 2>/dev/null) || gold=""
  echo "${integrity// /_} ${day:-1} ${gold:-0}"
}

# A whole start: splash, lobby, one level, back; must end by itself and succeed.
check_restart() {
  local tag=$1
  if ! timeout 300 "$bin" --headless --seed "$((RANDOM + 1))" --autoplay --levels 1 --seconds 900 \
      "${lobby_flag[@]}" --data-dir "$data_dir" >"$data_dir/restart.log" 2>&1; then
    crash_loops=$((crash_loops + 1))
    echo "soak: $tag: the game did not start again and finish a level:" >&2
    tail -5 "$data_dir/restart.log" >&2
  fi
}

check_store() {
  local tag=$1 integrity day gold
  read -r integrity day gold <<<"$(read_store)"
  if [ "$integrity" != "ok" ]; then
    integrity_failures=$((integrity_failures + 1))
    echo "soak: $tag: integrity check says $integrity" >&2
  fi
  if ! [[ "$day" =~ ^[0-9]+$ && "$gold" =~ ^-?[0-9]+$ ]]; then
    regressions=$((regressions + 1))
    echo "soak: $tag: unreadable record (day '$day', coins '$gold')" >&2
    return
  fi
  if [ "$day" -lt "$last_day" ]; then
    regressions=$((regressions + 1))
    echo "soak: $tag: day went back from $last_day to $day" >&2
  fi
  if [ ${#lobby_flag[@]} -gt 0 ] && [ "$gold" -lt "$last_gold" ]; then
    regressions=$((regressions + 1))
    echo "soak: $tag: coins went back from $last_gold to $gold" >&2
  fi
  last_day=$day
  last_gold=$gold
}

start=$(date +%s)
for ((k = 1; k <= kills; k++)); do
  "$bin" --headless --seed "$((RANDOM + 1))" --autoplay --levels 1000 --seconds 1000000 \
    "${lobby_flag[@]}" --data-dir "$data_dir" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the splash to deep inside a level (a headless level takes one to two seconds).
  sleep "$((RANDOM % 3)).$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_store "kill $k"
  if ((k % 10 == 0)); then
    check_restart "kill $k"
    check_store "restart after kill $k"
  fi
done
check_restart "final"
check_store "final"

echo "soak: $kills kills in $(($(date +%s) - start)) s, day $last_day, coins $last_gold"
echo "soak: integrity failures $integrity_failures, regressions $regressions, crash loops $crash_loops"
[ "$integrity_failures" -eq 0 ] && [ "$regressions" -eq 0 ] && [ "$crash_loops" -eq 0 ]
