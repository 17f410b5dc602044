#!/usr/bin/env bash
# Renders every tab in English, the calculator in Chinese and the weight
# converter in Ukrainian to PNG files in docs/ (offscreen, with the project's fonts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --build "${BUILD_DIR:-build}" --target mirvola_screenshots
QT_QPA_PLATFORM=offscreen "${BUILD_DIR:-build}/mirvola_screenshots" docs
