#!/usr/bin/env bash
# Installs what is missing, builds if needed, and runs the game with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec ./build/bin/sevennotebooks "$@"
