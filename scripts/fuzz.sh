#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, AddressSanitizer and UBSan) and runs them.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# Runs TARGET (default: all of them, at the same time) for SECONDS each (default 60), starting
# from the seed corpus fuzz/corpus/TARGET/ (every seed is run first, so the corpus doubles as the
# regression set). New inputs go to build-fuzz/corpus/TARGET/, failures to
# build-fuzz/findings/TARGET/ and logs to build-fuzz/logs/. Exits 1 if any target failed.
# SN_FUZZ_RUNS=N stops each target after N executions instead (the time still bounds it);
# SN_FUZZ_BUILD=DIR builds elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
build=${SN_FUZZ_BUILD:-build-fuzz}

bash scripts/deps.sh
missing=()
for p in clang-14 libclang-rt-14-dev llvm-14; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run as root: apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSN_FUZZ=ON -DSN_BUILD_TESTS=OFF -DSN_BUILD_BENCHMARKS=OFF >/dev/null
fi
if [[ "$target" == all ]]; then
  cmake --build "$build" -j "$(nproc)" --target fuzz_all
  mapfile -t targets <"$build/fuzz_targets.txt"
else
  cmake --build "$build" -j "$(nproc)" --target "$target"
  targets=("$target")
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
mkdir -p "$build/logs"
run_one() {
  local name=$1 seeds=fuzz/corpus/$1
  local work=$build/corpus/$name findings=$build/findings/$name
  mkdir -p "$work" "$findings" "$seeds"
  local runs=()
  [[ -n "${SN_FUZZ_RUNS:-}" ]] && runs=(-runs="$SN_FUZZ_RUNS")
  "$build/fuzz/$name" "$work" "$seeds" -max_total_time="$seconds" "${runs[@]}" \
    -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$build/logs/$name.log" 2>&1
}

pids=()
for name in "${targets[@]}"; do
  [[ -n "$name" ]] || continue
  run_one "$name" &
  pids+=("$!:$name")
done
failed=0
passed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  name=${entry#*:}
  if wait "$pid"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" |
      grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: clean, $runs executions"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED (log: $build/logs/$name.log)"
    tail -n 40 "$build/logs/$name.log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
