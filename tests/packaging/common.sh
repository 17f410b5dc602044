# Shared pieces of the packaging checks. Sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Exit code 77 tells CTest the check was skipped, not passed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)" >&2
      exit 77
    }
  done
}

need_program_built() {
  [[ -x $1 ]] || fail "$1 is missing: build the mirvola target first"
}

# Value of KEY= in the [Desktop Entry] group (untranslated key only).
desktop_key() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

# Checks one installed tree: FHS-style ROOT with the program under PREFIX
# (e.g. ROOT/usr). Validates the metadata files and that their names,
# ids and keys agree with each other and with what is installed.
check_installed_tree() {
  local prefix=$1 app_id=$2
  local desktop=$prefix/share/applications/$app_id.desktop
  local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
  local icon=$prefix/share/icons/hicolor/scalable/apps/$app_id.svg
  local path
  for path in "$desktop" "$metainfo" "$icon" "$prefix/share/doc/mirvola/copyright"; do
    [[ -f $path ]] || fail "not installed: ${path#"$prefix"/}"
  done
  [[ -x $prefix/bin/mirvola ]] || fail "bin/mirvola is not installed or not executable"

  # Hints and warnings count too: a clean entry gives no output at all.
  local remarks
  remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects: $remarks"
  [[ -z $remarks ]] || fail "desktop-file-validate remarks: $remarks"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
  xmllint --noout "$icon" || fail "the icon is not well-formed XML"
  grep -q '<svg' "$icon" || fail "the icon is not an SVG image"

  local exec icon_key
  exec=$(desktop_key "$desktop" Exec)
  [[ -x $prefix/bin/${exec%% *} ]] || fail "Exec=$exec does not name an installed program"
  icon_key=$(desktop_key "$desktop" Icon)
  [[ $icon_key == "$app_id" ]] || fail "Icon=$icon_key, expected $app_id"

  local id launchable
  id=$(xmllint --xpath 'string(/component/id)' "$metainfo")
  [[ $id == "$app_id" ]] || fail "metainfo id is '$id', expected $app_id"
  launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$metainfo")
  [[ $launchable == "$app_id.desktop" ]] ||
    fail "metainfo launchable is '$launchable', expected $app_id.desktop"
}
