#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize).
# --game builds only the game's executable, quietly: the progress goes to build/build-game.log
# and only the errors are shown when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSN_WERROR=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  dir=build-sanitize
  args=(-DCMAKE_BUILD_TYPE=Debug -DSN_WERROR=ON -DSN_SANITIZE=ON -DSN_BUILD_BENCHMARKS=OFF)
fi
jobs=$(nproc)
if [[ "${1:-}" == "--game" ]]; then
  mkdir -p "$dir"
  log=$dir/build-game.log
  if ! { cmake -S . -B "$dir" "${args[@]}" &&
    cmake --build "$dir" -j "$jobs" --target sevennotebooks; } >"$log" 2>&1; then
    grep -E -A4 "error|Error|undefined reference" "$log" | head -n 80 >&2 || tail -n 40 "$log" >&2
    echo "The game did not build; the whole output is in $log" >&2
    exit 1
  fi
  exit 0
fi
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
