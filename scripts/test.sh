#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (window tests under Xvfb when
# there is no display). --sanitize builds and tests with AddressSanitizer and UBSan instead,
# --clang with clang 14 (see scripts/build.sh).
# --arm64 cross-builds the game and the tests for 64-bit Arm and runs the tests under qemu-user,
# without a display (the window tests skip themselves). If the emulator cannot run a thread, the
# engine's work runs without worker threads (SN_WORKER_THREADS=1) and the tests that start one
# of their own, named "Threaded...", are left out and listed.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
deps=()
case "$mode" in
  --clang) deps=(--clang) ;;
  --arm64) deps=(--arm64) ;;
esac
bash scripts/deps.sh "${deps[@]}"
bash scripts/build.sh "$@"
case "$mode" in
  --sanitize) dir=build-sanitize ;;
  --clang) dir=build-clang ;;
  --arm64) dir=${SN_ARM64_BUILD:-build-arm64} ;;
  *) dir=build ;;
esac
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run=(ctest --test-dir "$dir" --output-on-failure -j "$(nproc)")

# Whether the emulator runs a program that starts and joins a thread (with a mismatched
# dynamic loader and C library it spins for ever).
emulator_runs_threads() {
  local probe=$dir/thread-probe
  printf '#include <thread>\nint main() { std::thread([] {}).join(); }\n' >"$probe.cpp"
  aarch64-linux-gnu-g++ -O1 -pthread "$probe.cpp" -o "$probe" || return 1
  timeout 20 qemu-aarch64 -L / "$probe"
}

if [[ "$mode" == --arm64 ]]; then
  if emulator_runs_threads; then
    echo "Emulator: qemu-user runs threads; running every test."
  else
    export SN_WORKER_THREADS=1
    mapfile -t threaded < <("${run[@]}" -N -R Threaded | sed -n 's/^ *Test *#[0-9]*: //p')
    echo "Emulator: qemu-user hangs on threads; without worker threads, and leaving out the" \
      "${#threaded[@]} tests that start one:"
    printf '  %s\n' "${threaded[@]}"
    run+=(-E Threaded)
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY "${run[@]}"
elif [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
else
  "${run[@]}"
fi
