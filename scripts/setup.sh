#!/usr/bin/env bash
# Installs what Mirvola needs from Debian (when missing), then configures and
# builds it in build/. Used by run.sh and test.sh.
#   setup.sh app   the program only (run.sh)
#   setup.sh all   the program, its tests and benchmarks (test.sh; the default)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}

PACKAGES=(
  cmake g++ pkg-config
  qt6-base-dev libgl-dev libgmp-dev
  fonts-dejavu-core fonts-liberation2 fonts-noto-cjk
  xvfb xauth
)
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev libxml2-utils
)
if [[ $what == all ]]; then PACKAGES+=("${TEST_PACKAGES[@]}"); fi

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages need root: run as root or install them with apt-get first." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

BUILD_DIR=${BUILD_DIR:-build}
if [[ $what == all ]]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
    -DMIRVOLA_BUILD_TESTS=ON -DMIRVOLA_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
else
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
    -DMIRVOLA_BUILD_TESTS=OFF -DMIRVOLA_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target mirvola
fi
