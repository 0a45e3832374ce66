#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over the translation units of src/, tests/ and
# bench/, and exits non-zero on any finding. Arguments narrow the run to files under the given
# paths, e.g. `tools/tidy.sh tests/ src/race/bike_control.cpp`. The whole tree takes 15 to 25
# minutes of CPU time, most of it parsing: some ten minutes on two cores.
# Uses build/compile_commands.json (configured if missing; REDLINE_BUILD_DIR picks another build).
# REDLINE_JOBS sets the number of clang-tidy processes; by default the cores, at most 5, since the
# build machines are shared.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${REDLINE_BUILD_DIR:-build}

tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy is not installed (sudo apt-get install -y clang-tidy-14)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
jobs=${REDLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ -n "${REDLINE_JOBS:-}" ] || [ "$jobs" -le 5 ] || jobs=5

paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(src/ tests/ bench/)
files=()
while IFS= read -r file; do
  rel=${file#"$root"/}
  for p in "${paths[@]}"; do
    p=${p#./}
    if [[ $rel == "$p" || $rel == "${p%/}/"* ]]; then
      files+=("$file")
      break
    fi
  done
done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" | sort -u)
if [ ${#files[@]} -eq 0 ]; then
  echo "no translation units under: ${paths[*]}" >&2
  exit 2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "clang-tidy on ${#files[@]} files, $jobs at a time"
export tidy build out
# Each file's diagnostics go to their own log so that parallel runs do not interleave.
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
  log="$out/$(printf "%s" "$1" | tr "/" "_").log"
  "$tidy" -p "$build" --quiet "$1" >"$log" 2>"$log.err" || printf "%s\n" "$1" >>"$out/failed"
' tidy-file

# A header's finding comes once per file that includes it: show each once.
status=0
cat "$out"/*.log | awk '
  /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { show = !($0 in seen); seen[$0] = 1; if (show) n++ }
  show { print }
  END { if (n) { printf "%d finding(s)\n", n; exit 1 } }
' || status=1
if [ -f "$out/failed" ]; then
  # clang-tidy fails on code it cannot compile; the reason is among the findings above.
  echo "clang-tidy could not process:" >&2
  sed 's/^/  /' "$out/failed" >&2
  status=1
fi
[ $status -ne 0 ] || echo "no findings"
exit $status
