#!/usr/bin/env bash
# Installs a build into a scratch prefix and runs the installed game there, with no VX_ASSET_DIR:
# it must find share/varnox2d/assets beside its bin/, BuildDate among them. With --no-paths the
# installed binaries must not hold the path of the sources or of the build (release builds).
#   tools/check_install.sh BUILD_DIR SOURCE_DIR [--no-paths]
set -euo pipefail
build=$1 source=$2 paths=${3:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check_install: $*" >&2; exit 1; }

[ -s "$prefix/share/varnox2d/assets/BuildDate" ] || fail "no BuildDate in share/varnox2d/assets"
[ -d "$prefix/share/varnox2d/assets/lvl" ] || fail "no levels in share/varnox2d/assets"
out=$(cd / && env -u VX_ASSET_DIR "$prefix/bin/varnox2d" --headless --level-set 1 --level 1 --frames 5 \
  --data-dir "$prefix/data" 2>"$prefix/err") || { cat "$prefix/err" >&2; fail "the installed game did not run"; }
grep -q "assets in $prefix/share/varnox2d/assets" "$prefix/err" || { cat "$prefix/err" >&2; fail "assets not taken from share/"; }
case $out in *'"outcome"'*) ;; *) fail "no summary from the installed game: $out" ;; esac

if [ "$paths" = --no-paths ]; then
  for bin in "$prefix"/bin/*; do
    for dir in "$(cd "$source" && pwd -P)" "$(cd "$build" && pwd -P)"; do
      if grep -qF "$dir" "$bin"; then fail "$(basename "$bin") holds the path $dir"; fi
    done
  done
fi
echo "check_install: the installed game runs from $prefix and finds its assets"
