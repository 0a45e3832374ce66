#!/usr/bin/env bash
# The profile's durability test (tests/durability/) run on its own, with its figures: the bots'
# career killed at disk writes, played on a full disk, and games started in pairs on fresh folders.
# CI runs its quick form with the other tests; --full tries every kill point and disk-full start
# and 300 pairs (a few minutes on two cores).
#
# Usage: tools/durability.sh [--full] [--jobs N]   (N parallel games, 1 to 6; default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
form=quick
jobs=2
while [ $# -gt 0 ]; do
  case $1 in
    --full) form=full ;;
    --jobs) jobs=$2; shift ;;
    *) echo "usage: tools/durability.sh [--full] [--jobs N]" >&2; exit 2 ;;
  esac
  shift
done
source tools/deps.sh
redline_install_deps
REDLINE_TARGETS=(redline test_durability)
redline_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
REDLINE_DURABILITY=$form REDLINE_DURABILITY_JOBS=$jobs build/test_durability --gtest_brief=1
