#!/usr/bin/env bash
# The browser build in Debian's headless Chromium: builds it (tools/web.sh), serves it on a free
# port of 127.0.0.1, and runs tools/web_test.py through the DevTools protocol: the first frame,
# a tap-through by touch to a race finished with the shift button, SHIFT and NITRO held by two
# fingers, the coins paid and still there after a reload. Screenshots and the page's console go to
# build-web/web-test/.
#
#   tools/web-test.sh             the test
#   tools/web-test.sh --figures   sizes, start-up and race frame times at 1280x720 and 720x1280
#   tools/web-test.sh --available exit 0 when the tools are installed, 1 otherwise (for CI)
#
# Run as root it installs Chromium and the Python packages it needs; otherwise it prints the
# apt-get line. Chromium is found on PATH, or named by $REDLINE_CHROMIUM.
set -euo pipefail
cd "$(dirname "$0")/.."

test_packages=(chromium python3 python3-websocket python3-pil)

missing_packages() {
  local missing=()
  for p in "${test_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

mode=check
case "${1:-}" in
  "") ;;
  --figures) mode=figures ;;
  --available)
    [ -z "$(missing_packages)" ] && command -v emcc >/dev/null && exit 0
    exit 1 ;;
  *) echo "usage: tools/web-test.sh [--figures | --available]" >&2; exit 2 ;;
esac

missing=$(missing_packages)
if [ -n "$missing" ] && [ -z "${REDLINE_CHROMIUM:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null \
      || { echo "apt-get install failed" >&2; exit 1; }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
fi

tools/web.sh

out=build-web/web-test
mkdir -p "$out"
# The server picks a free port and says which on its first line.
/usr/bin/python3 tools/web_serve.py --host 127.0.0.1 --port 0 --dir build-web >"$out/server.txt" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
  url=$(head -n 1 "$out/server.txt" 2>/dev/null || true)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the server did not start: $(cat "$out/server.txt")" >&2; exit 1; }
/usr/bin/python3 tools/web_test.py "$mode" "$url" "$out"
