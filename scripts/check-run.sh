#!/usr/bin/env bash
# Proves the README's run command on this machine: run.sh installs and builds,
# says so in one line when there is no display, and on a display (Xvfb here)
# brings up the Mirvola window. The program runs in an empty network
# namespace, so it reaches no outside service. Used by CI on a fresh root.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "check-run: $*" >&2; exit 1; }

# Without a display: everything is installed and built, then one clear line.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/run.sh 2>&1 >/dev/null) &&
  fail "run.sh without a display should stop"
[[ $message == *"no graphical display"* ]] || fail "run.sh without a display said: $message"
echo "check-run: without a display, run.sh says: ${message##*$'\n'}"

# Tools for the check itself, not for Mirvola.
bash scripts/install-packages.sh xvfb xauth x11-utils

# Xvfb takes the first display number nobody holds, so the check runs beside
# other X servers, and writes it once it accepts clients.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
[[ -s $display_file ]] || fail "Xvfb did not start"
display=":$(head -n 1 "$display_file")"

DISPLAY=$display unshare -n bash scripts/run.sh &
program=$!
for _ in $(seq 150); do
  if xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Mirvola"'; then
    geometry=$(xwininfo -display "$display" -name Mirvola | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    echo "check-run: the Mirvola window came up ($geometry)"
    kill -0 "$program" 2>/dev/null || fail "the program ended by itself"
    exit 0
  fi
  kill -0 "$program" 2>/dev/null || fail "run.sh ended before a window came up"
  sleep 0.2
done
fail "no Mirvola window within 30 s"
