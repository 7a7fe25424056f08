#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors, as in CI). Other builds, each in a
# folder of its own:
#   --sanitize  Debug with AddressSanitizer and UBSan, in build-sanitize/
#   --clang     Release with clang 14, in build-clang/
#   --arm64     a 64-bit Arm cross build (cmake/toolchains/aarch64-linux-gnu.cmake), in
#               build-arm64/ (or $SN_ARM64_BUILD)
# --game builds only the game's executable, quietly: the progress goes to build/build-game.log
# and only the errors are shown when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSN_WERROR=ON)
case "${1:-}" in
  --sanitize)
    dir=build-sanitize
    args=(-DCMAKE_BUILD_TYPE=Debug -DSN_WERROR=ON -DSN_SANITIZE=ON -DSN_BUILD_BENCHMARKS=OFF)
    ;;
  --clang)
    dir=build-clang
    args=(-DCMAKE_BUILD_TYPE=Release -DSN_WERROR=ON -DCMAKE_C_COMPILER=clang-14
      -DCMAKE_CXX_COMPILER=clang++-14)
    ;;
  --arm64)
    dir=${SN_ARM64_BUILD:-build-arm64}
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSN_WERROR=ON -DSN_BUILD_BENCHMARKS=OFF
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake")
    ;;
esac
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
