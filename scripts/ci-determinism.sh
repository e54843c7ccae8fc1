#!/usr/bin/env bash
# CI: the same battles in three builds. The table of headless runs of scripts/headless-summaries.sh
# (both level sets, one and two players, no, random and scripted input, --repeat) is played by the
# dev build with warnings as errors, a release build (of the game alone) and the sanitizer build;
# every summary, its state hash among them, must be the same in all three.
#   VX_PROOF_BIN   the dev build's game (default build/ci/app/varnox2d, else build/dev/app/varnox2d)
set -euo pipefail
cd "$(dirname "$0")/.."

dev="${VX_PROOF_BIN:-build/ci/app/varnox2d}"
[ -x "$dev" ] || dev=build/dev/app/varnox2d
asan=build/asan/app/varnox2d
for bin in "$dev" "$asan"; do
  [ -x "$bin" ] || { echo "ci-determinism: no game binary at $bin (build the ci and asan presets first)" >&2; exit 1; }
done
cmake --preset release >/dev/null
cmake --build --preset release --target varnox2d >/dev/null
release=build/release/app/varnox2d

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash scripts/headless-summaries.sh "$dev" >"$work/dev.txt"
for build in release asan; do
  echo "ci-determinism: $build against $dev"
  bash scripts/headless-summaries.sh "${!build}" --compare "$work/dev.txt"
done
echo "ci-determinism: $(wc -l <"$work/dev.txt") runs, the same summaries in the dev, release and sanitizer builds"
