#!/usr/bin/env bash
# Renders every tab in English, the calculator in Chinese, the weight
# converter in Ukrainian and in a 400x300 window, the translator in a 700x500
# window and the currency converter at scale factor 2 to PNG files in docs/
# (offscreen, with the project's fonts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --build "${BUILD_DIR:-build}" --target mirvola_screenshots
QT_QPA_PLATFORM=offscreen "${BUILD_DIR:-build}/mirvola_screenshots" docs
