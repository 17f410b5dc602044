#!/usr/bin/env bash
# Builds the Debian package with CPack into a scratch directory and checks it:
# control fields, the files it ships, and that its Depends cover every shared
# library the program loads with real, installable Debian package names.
# cpack first brings the whole build tree up to date (its preinstall step), as
# `make package` would: quick after a full build, long after a partial one.
# Usage: check_deb.sh BUILD_DIR PROGRAM APP_ID
set -euo pipefail
build_dir=$1 program=$2 app_id=$3
source "$(dirname "$0")/common.sh"

need_tools cpack dpkg-deb dpkg-query dpkg-architecture readelf desktop-file-validate appstreamcli xmllint
need_program_built "$program"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == mirvola ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == 0.1.0 ]] || fail "Version is '$(field Version)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
  fail "Architecture is '$(field Architecture)'"
[[ $(field Maintainer) == *"<"*"@"*">" ]] || fail "Maintainer has no address: '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"

# Every alternative must be a package Debian knows by that name.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | sed '/^$/d' | sort -u)
for name in $depends_names; do
  apt-cache show "$name" >/dev/null 2>&1 || dpkg-query -W "$name" >/dev/null 2>&1 ||
    fail "Depends names '$name', which is no Debian package"
done
for name in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libgmp10; do
  grep -qx "$name" <<<"$depends_names" || fail "Depends lacks $name"
done

# Each library the program needs must come from a package in Depends (the
# native one: multilib packages ship the same names for other architectures).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owners=$(dpkg-query -S "*/$multiarch/$lib" 2>/dev/null | sed 's/[:,].*//' | sort -u) ||
    fail "no installed package ships $lib"
  found=no
  for owner in $owners; do
    grep -qx "$owner" <<<"$depends_names" && found=yes
  done
  [[ $found == yes ]] || fail "$lib (from $owners) is not covered by Depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/mirvola \
  "./usr/share/applications/$app_id.desktop" \
  "./usr/share/metainfo/$app_id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  ./usr/share/doc/mirvola/copyright; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing from the build or test tree may leak into the package.
leaked=$(grep -E '_test$|_bench$|\.a$|/include/|/lib/cmake/' <<<"$contents" || true)
[[ -z $leaked ]] || fail "the package ships build files: $leaked"

# Unpacked, it is the same valid tree that `cmake --install` gives.
dpkg-deb -x "$deb" "$scratch/root"
check_installed_tree "$scratch/root/usr" "$app_id"
file_type=$(readelf -h "$scratch/root/usr/bin/mirvola" | sed -n 's/.*Type:[[:space:]]*//p')
[[ $file_type == DYN* || $file_type == EXEC* ]] || fail "usr/bin/mirvola is no executable: $file_type"
! readelf -S "$scratch/root/usr/bin/mirvola" | grep -q '\.debug_info' ||
  fail "usr/bin/mirvola in the package is not stripped"
echo "Debian package OK"
