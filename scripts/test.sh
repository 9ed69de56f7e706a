#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Recess with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
# Render and UI tests need a display; run the suite inside a virtual X server when none is set.
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset ci -j "$(nproc)"
else
  ctest --preset ci -j "$(nproc)"
fi
