#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not
# installed yet. As root it runs apt-get itself; as a normal user it says what
# it will install, then asks through sudo.
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "Mirvola needs these Debian packages, and installing them needs root, but sudo is not available: ${missing[*]}" >&2
  exit 1
fi

echo "Installing from Debian: ${missing[*]}"
((${#as_root[@]})) && echo "(sudo asks for your password for this step only)"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
