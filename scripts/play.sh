#!/usr/bin/env bash
# Installs what is missing, builds the game's executable if needed (quietly; the tests and
# benchmarks are left to scripts/test.sh), and runs the game with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
echo "Building the game (progress in build/build-game.log) ..."
bash scripts/build.sh --game
exec ./build/bin/sevennotebooks "$@"
