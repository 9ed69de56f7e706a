#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Recess optimised and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target recess
exec ./build/release/app/recess "$@"
