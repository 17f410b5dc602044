#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks
# the result: program, desktop entry, AppStream metadata and icon in their
# freedesktop.org places, each valid and naming the others consistently.
# Usage: check_install_tree.sh BUILD_DIR PROGRAM APP_ID
set -euo pipefail
build_dir=$1 program=$2 app_id=$3
source "$(dirname "$0")/common.sh"

need_tools cmake desktop-file-validate appstreamcli xmllint
need_program_built "$program"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

cmake --install "$build_dir" --prefix "$root/usr" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
check_installed_tree "$root/usr" "$app_id"

# The metadata and the desktop entry it launches, checked together as a
# software centre would see them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree rejects the tree"

cmp -s "$program" "$root/usr/bin/mirvola" || fail "bin/mirvola is not the program that was built"
echo "install tree OK"
