#!/usr/bin/env bash
# Builds Mirvola with its tests (installing what is missing) and runs every
# test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600
