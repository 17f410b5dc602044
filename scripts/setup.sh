#!/usr/bin/env bash
# Installs what Mirvola needs from Debian (only what is missing), then
# configures and builds it in build/. Used by run.sh and test.sh.
#   setup.sh app   the program only (run.sh)
#   setup.sh all   the program, its tests and benchmarks (test.sh; the default)
#
# Only the package installation needs root: as a normal user it asks through
# sudo, after saying what it will install. The build always belongs to the
# user who started the script, also when that user ran it with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}

# To build and start the program. ca-certificates: the services are reached
# over verified HTTPS. The fonts stand in for the families the interface asks
# for; Chinese needs a CJK font. Qt's translations give its own texts (context
# menus) in the interface language.
APP_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev libgl-dev libgmp-dev libmpfr-dev
  ca-certificates fonts-dejavu-core fonts-liberation2 fonts-noto-cjk
  qt6-translations-l10n
)
# Tests and benchmarks; the packaging checks (file: CPack reads the program's
# shared-library dependencies with it); the fuzz build.
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  desktop-file-utils appstream dpkg-dev libxml2-utils file
  clang libclang-rt-14-dev clang-format
)
# Wanted, not needed: only the start-up comparison benchmark uses it (it
# watches the X server), and it is built only where the library is.
OPTIONAL_TEST_PACKAGES=(libxcb-damage0-dev)
packages=("${APP_PACKAGES[@]}")
if [[ $what == all ]]; then packages+=("${TEST_PACKAGES[@]}"); fi

bash scripts/install-packages.sh "${packages[@]}"
if [[ $what == all ]]; then
  bash scripts/install-packages.sh "${OPTIONAL_TEST_PACKAGES[@]}" ||
    echo "setup.sh: ${OPTIONAL_TEST_PACKAGES[*]} not installed: the start-up comparison benchmark is left out" >&2
fi

# Runs a command as the user who started the script, not as root through sudo.
as_user() {
  if [[ $(id -u) -eq 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
    sudo -u "$SUDO_USER" -- "$@"
  else
    "$@"
  fi
}

BUILD_DIR=${BUILD_DIR:-build}
# One setting for every build in build/, the program's and the test command's
# alike: a compiler warning stops the build (the compiler is Debian's, which
# the code builds clean with). A different value would recompile every file at
# each switch between run.sh and test.sh. MIRVOLA_WERROR=OFF for a compiler
# that warns where Debian's does not.
werror=${MIRVOLA_WERROR:-ON}
if [[ -e $BUILD_DIR ]] && ! as_user test -w "$BUILD_DIR"; then
  echo "setup.sh: $BUILD_DIR/ is not writable by $(as_user id -un) (left by an earlier run as root?); remove it with: sudo rm -rf $BUILD_DIR" >&2
  exit 1
fi
if [[ $what == all ]]; then
  as_user cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DMIRVOLA_BUILD_TESTS=ON -DMIRVOLA_BUILD_BENCHMARKS=ON \
    -DMIRVOLA_WERROR="$werror" >/dev/null
  as_user cmake --build "$BUILD_DIR" --parallel "$(nproc)"
else
  as_user cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DMIRVOLA_BUILD_TESTS=OFF -DMIRVOLA_BUILD_BENCHMARKS=OFF -DMIRVOLA_WERROR="$werror" >/dev/null
  as_user cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target mirvola
fi
