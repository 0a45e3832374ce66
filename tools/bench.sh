#!/usr/bin/env bash
# Builds and runs every benchmark (median of 5 repetitions each). Extra arguments go to each
# benchmark program, e.g. --benchmark_filter=Frame.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
redline_install_deps
REDLINE_TARGETS=()
redline_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
for b in build/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" | grep -E '_median|^-|Benchmark'
done
