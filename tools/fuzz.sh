#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz/ (or the ones named) for SECONDS each with libFuzzer, and
# reports, per target, the inputs executed, the corpus size and the findings. Usage:
#
#   tools/fuzz.sh SECONDS [TARGET ...]        e.g. tools/fuzz.sh 600, tools/fuzz.sh 60 link_fuzz
#
# Builds build/fuzz with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (installing clang and libclang-rt-14-dev with apt-get when run as root). The seeds in
# tests/fuzz/corpus/<target>/ stay as they are; what a run learns goes to build/fuzz/corpus/<target>/
# and is picked up by the next run. A finding (crash, sanitizer report, leak, time-out, out of
# memory) of this run is written to build/fuzz/findings/<target>/ and makes the script exit non-zero: reproduce
# it with `build/fuzz/<target> FILE`, fix the fault, and add the file to the target's seeds.
# FUZZ_JOBS runs that many targets at once (default 1, at most 5: the machines are shared).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh SECONDS [TARGET ...]" >&2
  exit 2
fi
seconds=$1
shift

source tools/deps.sh
REDLINE_PACKAGES+=(clang libclang-rt-14-dev)
redline_install_deps

dir=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi
for t in "${targets[@]}"; do
  [ -f "tests/fuzz/$t.cpp" ] || { echo "no fuzz target tests/fuzz/$t.cpp" >&2; exit 2; }
done

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREDLINE_FUZZ=ON -DREDLINE_SANITIZE=ON \
  -DREDLINE_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
build_jobs=$(nproc 2>/dev/null || echo 2)
[ "$build_jobs" -le 5 ] || build_jobs=5
cmake --build "$dir" -j "$build_jobs" "${targets[@]/#/--target=}"

jobs=${FUZZ_JOBS:-1}
[ "$jobs" -le 5 ] || jobs=5
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local t=$1 seconds=$2 dir=$3
  local work="$dir/corpus/$t" findings="$dir/findings/$t" log="$dir/logs/$t.log"
  mkdir -p "$work" "$findings" "$dir/logs"
  # -max_len: the largest seeds (200,000 levels of nesting) are whole when mutated.
  "$dir/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=2097152 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1 || true
}
export -f run_one
mkdir -p "$dir/logs"
stamp="$dir/logs/.started"
touch "$stamp"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$dir"

status=0
printf '%-22s %14s %8s %10s  %s\n' target executions exec/s corpus findings
for t in "${targets[@]}"; do
  log="$dir/logs/$t.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(find "$dir/corpus/$t" -type f | wc -l)
  found=$(find "$dir/findings/$t" -type f -newer "$stamp" | wc -l)
  printf '%-22s %14s %8s %10s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "$corpus" "$found"
  if [ -z "$execs" ]; then
    echo "  $t did not finish its run; see $log" >&2
    status=1
  fi
  if [ "$found" -gt 0 ]; then
    find "$dir/findings/$t" -type f -newer "$stamp" | sed 's/^/  /'
    status=1
  fi
done
exit $status
