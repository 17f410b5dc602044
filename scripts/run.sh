#!/usr/bin/env bash
# Builds Mirvola (installing what is missing) and starts it, as the user who
# started this script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh app
program=${BUILD_DIR:-build}/mirvola

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "run.sh: Mirvola is built, but there is no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it on a desktop, or under Xvfb with: xvfb-run -a -s \"-screen 0 1280x1024x24\" $program" >&2
  exit 1
fi
if [[ $(id -u) -eq 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
  # The window belongs to the desktop's user; Wayland refuses root's windows.
  exec sudo -u "$SUDO_USER" -- env DISPLAY="${DISPLAY:-}" WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" \
    XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/run/user/$(id -u "$SUDO_USER")}" \
    XAUTHORITY="${XAUTHORITY:-}" "$program"
fi
exec "$program"
