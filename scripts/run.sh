#!/usr/bin/env bash
# Builds Mirvola (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh app
exec "${BUILD_DIR:-build}/mirvola"
