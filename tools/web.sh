#!/usr/bin/env bash
# Builds the browser version into build-web/: redline.html, .js, .wasm and .data (the content and
# the font packed in), and remote/ beside them (the bundled remote documents, which the page
# fetches as it would a configuration host's), with Debian's emscripten. Bullet, SQLite and pugixml
# come from Debian's source packages, built once with emscripten into build-web/deps/ (apt-get
# source; no download at build time); the header-only libraries (fmt, nlohmann-json, CLI11, stb)
# are Debian's own headers.
#
#   tools/web.sh                      build (incrementally)
#   tools/web.sh --serve [--host H] [--port P]
#                                     build, then serve build-web/ (default 127.0.0.1:8080) and
#                                     print the address; --host 0.0.0.0 lets a phone on the same
#                                     network open it
#
# Run as root it installs the Debian packages it needs; otherwise it prints the apt-get line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
jobs=${REDLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -le 5 ] || jobs=5  # a shared machine

serve=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --serve) serve=1 ;;
    --host) host=$2; shift ;;
    --port) port=$2; shift ;;
    *) echo "usage: tools/web.sh [--serve [--host ADDRESS] [--port PORT]]" >&2; exit 2 ;;
  esac
  shift
done

web_packages=(
  emscripten cmake ninja-build dpkg-dev xz-utils tcl python3
  libfmt-dev nlohmann-json3-dev libcli11-dev libstb-dev fonts-dejavu-core
)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null \
      || { echo "apt-get install failed" >&2; return 1; }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# The suite the system installs from (bookworm here), so the sources match its binaries.
debian_suite() {
  . /etc/os-release
  echo "${VERSION_CODENAME:-bookworm}"
}

# apt-get source needs a deb-src entry for the same archive; as root one is added beside the
# system's entries, otherwise the line is printed.
ensure_deb_src() {
  if apt-get source --print-uris -qq bullet >/dev/null 2>&1; then return 0; fi
  local suite entry=/etc/apt/sources.list.d/redline-deb-src.sources
  suite=$(debian_suite)
  local text="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs a deb-src entry. Add it with:" >&2
    echo "  printf '%s\n' '${text//$'\n'/\' \'}' | sudo tee $entry && sudo apt-get update" >&2
    return 1
  fi
  echo "Adding a deb-src entry ($entry)"
  printf '%s\n' "$text" >"$entry"
  apt-get update -qq
}

# Unpacks Debian's source of $1 into build-web/debian/ once (with Debian's patches) and prints
# its folder.
debian_source() {
  local pkg=$1 dir=$out/debian
  mkdir -p "$dir"
  local found
  found=$(find "$dir" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)
  if [ -z "$found" ]; then
    ensure_deb_src >&2
    (cd "$dir" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
      echo "apt-get source $pkg failed" >&2
      return 1
    }
    found=$(find "$dir" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)
  fi
  echo "$found"
}

# emcc's optimiser looks for its node modules (acorn) here.
export NODE_PATH=/usr/share/nodejs

build_bullet() {
  [ -f "$deps/lib/libBulletDynamics.a" ] && return 0
  local src
  src=$(debian_source bullet)
  echo "Building Bullet from $src"
  emcmake cmake -S "$src" -B "$out/deps-build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW >"$out/deps-build/bullet.log" 2>&1 \
    && cmake --build "$out/deps-build/bullet" -j "$jobs" >>"$out/deps-build/bullet.log" 2>&1 \
    && cmake --install "$out/deps-build/bullet" >>"$out/deps-build/bullet.log" 2>&1 \
    || { echo "Bullet did not build; see $out/deps-build/bullet.log" >&2; return 1; }
}

# SQLite's amalgamation is generated from Debian's source tree (with tclsh), then compiled as one
# file. The options: no threads in the browser, no extension loading, nothing deprecated.
build_sqlite() {
  [ -f "$deps/lib/libsqlite3.a" ] && return 0
  local src work=$out/deps-build/sqlite3
  src=$(debian_source sqlite3)
  echo "Building SQLite from $src"
  mkdir -p "$work" "$deps/lib" "$deps/include"
  (cd "$work" && "$src/configure" --disable-tcl >"$work.log" 2>&1 && make sqlite3.c >>"$work.log" 2>&1) \
    || { echo "SQLite's amalgamation did not build; see $work.log" >&2; return 1; }
  emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 >>"$work.log" 2>&1 \
    && emar rcs "$deps/lib/libsqlite3.a" "$work/sqlite3.o" \
    && cp "$work/sqlite3.h" "$deps/include/" \
    || { echo "SQLite did not build; see $work.log" >&2; return 1; }
}

# pugixml is one source file, compiled as Debian ships it (its options in pugiconfig.hpp), with
# exceptions on as in the rest of the browser build (its XPath part throws).
build_pugixml() {
  [ -f "$deps/lib/libpugixml.a" ] && [ -f "$deps/include/pugixml.hpp" ] && return 0
  local src work=$out/deps-build/pugixml
  src=$(debian_source pugixml)
  echo "Building pugixml from $src"
  mkdir -p "$work" "$deps/lib" "$deps/include"
  em++ -O2 -fexceptions -c "$src/src/pugixml.cpp" -o "$work/pugixml.o" >"$work.log" 2>&1 \
    && emar rcs "$deps/lib/libpugixml.a" "$work/pugixml.o" \
    && cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$deps/include/" \
    || { echo "pugixml did not build; see $work.log" >&2; return 1; }
}

# Debian's header-only libraries, each folder on its own: adding /usr/include itself would give
# emscripten the host's C library headers.
link_headers() {
  mkdir -p "$deps/include"
  local d
  for d in fmt nlohmann CLI stb; do
    ln -sfn "/usr/include/$d" "$deps/include/$d"
  done
}

install_packages "${web_packages[@]}"
mkdir -p "$out/deps-build"
link_headers
build_bullet
build_sqlite
build_pugixml

if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREDLINE_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$out" -j "$jobs" --target redline

if [ "$serve" = 1 ]; then
  echo "Serving the game (Ctrl-C stops) at:"
  exec /usr/bin/python3 tools/web_serve.py --host "$host" --port "$port" --dir "$out"
fi
