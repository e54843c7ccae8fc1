#!/usr/bin/env bash
# Sets up the machine for playing, builds the game alone and starts it. The build is quiet: one
# progress line, the whole log kept in build/play.log and shown only when the build fails.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
mkdir -p build
log=build/play.log

# Ninja's "[done/total]" steps, redrawn on one line when the output is a terminal.
progress() {
  local line tty=0
  [ -t 1 ] && tty=1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [ "$tty" = 1 ] && [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      printf '\rplay: building the game %s/%s ' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
  done
}

: >"$log"
printf 'play: building the game (log in %s) ' "$log"
if ! { cmake --preset play && cmake --build --preset play; } 2>&1 | progress; then
  printf '\n' >&2
  cat "$log" >&2
  echo "play: the build failed (the log above is kept in $log)" >&2
  exit 1
fi
printf '\nplay: built, starting the game\n'
exec ./build/play/app/varnox2d "$@"
