#!/usr/bin/env bash
# House rules, checked: every tracked .h/.cpp in the committed clang-format style, then the clang-tidy
# checks kept in .clang-tidy over the sources of engine/, game/ and app/ (a build's compile commands,
# through scripts/tidy.py, which remembers clean units in RECESS_TIDY_CACHE, default ~/.cache/recess-tidy).
# Usage: scripts/lint.sh [--format-only | --tidy-only]. Environment: LINT_JOBS (default: every core),
# LINT_BUILD_DIR (default build/ci, configured with the ci preset when it has no compile commands).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-all}
jobs=${LINT_JOBS:-$(nproc)}
build=${LINT_BUILD_DIR:-build/ci}
failed=0

check_format() {
  # clang-format reports each difference as "FILE:LINE:COL: error: code should be clang-formatted";
  # each batch writes its report to a file of its own, so parallel batches never mix their lines.
  local report out
  out=$(mktemp -d)
  git ls-files -z '*.h' '*.cpp' |
    xargs -0 -r -P "$jobs" -n 40 sh -c 'clang-format --dry-run -Werror "$@" 2>"$(mktemp -p "$0")" || true' "$out"
  report=$(cat "$out"/* | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
  rm -rf "$out"
  if [[ -n "$report" ]]; then
    echo "lint: $(wc -l <<<"$report") files differ from .clang-format (fix with clang-format -i):"
    sed 's/^/  /' <<<"$report"
    failed=1
  else
    echo "lint: format clean"
  fi
}

check_tidy() {
  if [[ ! -f "$build/compile_commands.json" ]]; then
    cmake --preset ci >/dev/null
  fi
  # One clang-tidy per unit of the build (a folder's sources in a unity build); units found clean
  # before are skipped while their preprocessed text, command and checks stay the same.
  if python3 scripts/tidy.py "$build" --jobs "$jobs" >"$build/clang-tidy.log" 2>&1; then
    cat "$build/clang-tidy.log"
    echo "lint: clang-tidy clean"
  else
    grep -E "^tidy: |(warning|error): " "$build/clang-tidy.log" || true
    echo "lint: clang-tidy findings (full output in $build/clang-tidy.log)"
    failed=1
  fi
}

case "$mode" in
  --format-only) check_format ;;
  --tidy-only) check_tidy ;;
  all) check_format; check_tidy ;;
  *) echo "usage: scripts/lint.sh [--format-only | --tidy-only]" >&2; exit 2 ;;
esac
exit "$failed"
