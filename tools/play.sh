#!/usr/bin/env bash
# Builds and runs the game: a window when a display exists, otherwise a headless autoplay race.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
redline_install_deps
REDLINE_TARGETS=(redline)
redline_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec build/redline "$@"
