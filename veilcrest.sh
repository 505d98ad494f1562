#!/usr/bin/env bash
# Set-up, build and run on a Debian machine:
#   ./veilcrest.sh play   installs what the build needs, builds, starts the game
#   ./veilcrest.sh test   installs what the build needs, builds, runs the tests
#   ./veilcrest.sh checks installs also what the sanitizer and fuzz steps need
#                         (tools/sanitize.sh, tools/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libcairo2-dev
  libpango1.0-dev librsvg2-dev nlohmann-json3-dev libgtest-dev googletest
  xvfb xauth fonts-dejavu-core desktop-file-utils appstream)

# Only CI's sanitizer and fuzz steps need these.
CHECK_PACKAGES=(clang libclang-rt-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing
    build
    shift
    exec ./build/veilcrest "$@"
    ;;
  test)
    install_missing
    build
    cd build
    ctest --output-on-failure -j"$(nproc)" --timeout 600
    ;;
  checks)
    install_missing "${CHECK_PACKAGES[@]}"
    ;;
  *)
    echo "usage: $0 play|test|checks" >&2
    exit 2
    ;;
esac
