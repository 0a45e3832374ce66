#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says how to. Sourced by play.sh and test.sh.
REDLINE_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libbullet-dev libsdl2-dev libgl-dev libsqlite3-dev libpugixml-dev libcurl4-openssl-dev
  nlohmann-json3-dev libstb-dev libcli11-dev libfmt-dev libcpp-httplib-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-dev libegl-mesa0
  strace util-linux
)

redline_missing_packages() {
  local missing=()
  for p in "${REDLINE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

redline_install_deps() {
  local missing
  missing=$(redline_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null \
      || { echo "apt-get install failed" >&2; return 1; }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    return 1
  fi
}

# Configures and builds incrementally. $1 = build directory, further args = cmake options (applied
# to an existing build directory too, so a changed option takes effect).
redline_build() {
  local dir=$1; shift
  local jobs
  jobs=${REDLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" || return 1
  elif [ $# -gt 0 ]; then
    cmake -S . -B "$dir" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" -j "$jobs" "${REDLINE_TARGETS[@]/#/--target=}" || return 1
}
