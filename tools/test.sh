#!/usr/bin/env bash
# Builds everything and runs every test. REDLINE_SANITIZE=1 builds with ASan and UBSan
# (in build/sanitize, so that the normal build stays as it is); REDLINE_WERROR=1 makes every
# compiler warning an error (CI); REDLINE_JOBS sets the build's and the tests' parallel jobs
# (by default the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
redline_install_deps
REDLINE_TARGETS=()
werror=-DREDLINE_WERROR=$([ "${REDLINE_WERROR:-0}" = 1 ] && echo ON || echo OFF)
if [ "${REDLINE_SANITIZE:-0}" = 1 ]; then
  dir=build/sanitize
  redline_build "$dir" -DCMAKE_BUILD_TYPE=Debug -DREDLINE_SANITIZE=ON -DREDLINE_BENCH=OFF "$werror"
  # intercept_tls_get_addr=0: the leak checker's own record of the GL driver's dynamic TLS goes
  # stale with this glibc and crashes the checker at exit in the window tests, as the heap's layout
  # happens to fall (the same test passes or fails with a content file a few lines longer).
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build
  redline_build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror"
fi
cd "$dir"
ctest --output-on-failure -j "${REDLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}" "$@"
