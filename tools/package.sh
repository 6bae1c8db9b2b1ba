#!/usr/bin/env bash
# Builds the Debian package of MIRDANOX into build/package/ (the .deb, its debug symbols, the
# .buildinfo and .changes) with dpkg-buildpackage, from a copy of the source tree so that the tree
# itself stays clean. Run as root it installs the missing build dependencies with apt-get; as
# another user it prints the command and fails. DEB_BUILD_OPTIONS=nocheck leaves out the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/package
copy=$out/source/mirdanox
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
profiles=()
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && profiles=(-Pnocheck)

if ! dpkg-checkbuilddeps "${profiles[@]}" >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get build-dep -y -qq --no-install-recommends "${profiles[@]}" ./
  else
    echo "Missing build dependencies. Install them with:" >&2
    echo "  sudo apt-get build-dep ${profiles[*]} ./" >&2
    exit 1
  fi
fi

rm -rf "$out"
mkdir -p "$copy"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$copy"
(cd "$copy" && dpkg-buildpackage -us -uc -b -J"$jobs" "${profiles[@]}")
# dpkg-buildpackage leaves its results beside the tree it built.
mv "$out"/source/*.deb "$out"/source/*.buildinfo "$out"/source/*.changes "$out"/
rm -rf "$out/source"
ls "$out"/*.deb
