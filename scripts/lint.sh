#!/usr/bin/env bash
# House rules, checked: every tracked .h/.cpp in the committed clang-format style, then the clang-tidy
# checks kept in .clang-tidy over the sources of engine/, game/ and app/ (the ci build's compile commands).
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
  local tidy=clang-tidy runner=run-clang-tidy
  command -v clang-tidy-14 >/dev/null && tidy=clang-tidy-14
  command -v run-clang-tidy-14 >/dev/null && runner=run-clang-tidy-14
  # Each file's findings come out together; the run fails when any file has one (WarningsAsErrors).
  if "$runner" -quiet -j "$jobs" -p "$build" -clang-tidy-binary "$(command -v "$tidy")" \
      "$PWD/(engine|game|app)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1; then
    echo "lint: clang-tidy clean"
  else
    sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E "(warning|error): " | sort -u || true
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
