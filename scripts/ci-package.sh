#!/usr/bin/env bash
# CI: builds the Debian package, unpacks it into a scratch root and runs the programs from there
# (the game headless on a level, --help of both), then lintian and the desktop validators on it.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

cmake --preset package >/dev/null
cmake --build --preset package
(cd build/package && rm -f ./*.deb && cpack -G DEB >/dev/null)
deb=$(ls build/package/varnox2d_*.deb)
echo "ci-package: built $deb"
dpkg-deb --field "$deb" Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
game="$root/usr/games/varnox2d" tool="$root/usr/games/varnox2d-lvl"
out=$(cd / && env -u VX_ASSET_DIR "$game" --headless --level-set 1 --level 1 --frames 30 --data-dir "$root/data")
case $out in *'"outcome"'*) echo "ci-package: the installed game ran: $out" ;; *) echo "ci-package: no summary: $out" >&2; exit 1 ;; esac
"$game" --help >/dev/null
"$tool" --help >/dev/null
"$tool" check "$root"/usr/share/varnox2d/assets/lvl/* >/dev/null

# lintian fails on any error; warnings and the rest are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
desktop-file-validate "$root/usr/share/applications/varnox2d.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "ci-package: the package installs, runs and validates"
