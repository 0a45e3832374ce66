#!/usr/bin/env bash
# Formats the C++ sources (*.h, *.cpp) of src/, tests/ and bench/ in place with clang-format 14 and
# .clang-format. With --check it changes nothing: it lists the files that differ and exits
# non-zero if there are any. Further arguments narrow either to files or folders, e.g.
# `tools/format.sh --check tests/race/`.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
case "${1:-}" in
  -*) echo "usage: tools/format.sh [--check] [file or folder ...]" >&2; exit 2 ;;
esac

# Other versions break lines differently, so only 14 decides what "formatted" means.
fmt=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    fmt=$candidate
    break
  fi
done
if [ -z "$fmt" ]; then
  echo "clang-format 14 is not installed (sudo apt-get install -y clang-format-14)" >&2
  exit 2
fi

paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(src tests bench)
files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find "${paths[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "no *.h or *.cpp files under: ${paths[*]}" >&2
  exit 2
fi

if [ $check -eq 0 ]; then
  "$fmt" -i --style=file "${files[@]}"
  exit 0
fi

# One clang-format for all files: it names each file that needs changes (once, with the limit).
code=0
report=$("$fmt" --style=file --dry-run -Werror --ferror-limit=1 "${files[@]}" 2>&1 >/dev/null) || code=$?
differ=$(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ $code -ne 0 ] && [ -z "$differ" ]; then
  printf '%s\n' "$report" >&2  # not a formatting difference: a bad .clang-format or file
  exit 2
fi
if [ -n "$differ" ]; then
  printf '%s\n' "$differ"
  echo "$(printf '%s\n' "$differ" | wc -l) file(s) differ from .clang-format; tools/format.sh formats them" >&2
  exit 1
fi
echo "all ${#files[@]} files formatted"
