#!/usr/bin/env bash
# Builds everything and runs every test. REDLINE_SANITIZE=1 builds with ASan and UBSan
# (in build/sanitize, so that the normal build stays as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
redline_install_deps
REDLINE_TARGETS=()
if [ "${REDLINE_SANITIZE:-0}" = 1 ]; then
  dir=build/sanitize
  redline_build "$dir" -DCMAKE_BUILD_TYPE=Debug -DREDLINE_SANITIZE=ON -DREDLINE_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build
  redline_build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cd "$dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
