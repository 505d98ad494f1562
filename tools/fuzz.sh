#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan + UBSan) in build-fuzz and runs
# each for a fixed budget from seeds made from the real files:
#   tools/fuzz.sh SECONDS [HARNESS...]     each harness for SECONDS
#   tools/fuzz.sh --runs N [HARNESS...]    each harness for N executions
# Harnesses: save_file, script_line, library (default: all). Prints one line
# per harness (runs, crashes, edges) and exits 1 if any crashed; a crashing
# input is kept in build-fuzz/crashes/HARNESS/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

budget=(-max_total_time=60)
if [ "${1:-}" = "--runs" ]; then
  budget=(-runs="$2")
  shift 2
elif [ -n "${1:-}" ]; then
  budget=(-max_total_time="$1")
  shift
fi
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(save_file script_line library)

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEILCREST_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=(--target "fuzz_$h"); done
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" "${targets[@]}" >/dev/null

# Seeds: the real library files; the saves the soak starts from and a few
# odd ones; a few driver scripts through the real game.
seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{save_file,script_line,library}
cp assets/library/*.json "$seeds/library/"
cp tools/soak-starts/*.json fuzz/seeds/save_file/* "$seeds/save_file/"
cp fuzz/seeds/script_line/* "$seeds/script_line/"

status=0
for h in "${harnesses[@]}"; do
  corpus=build-fuzz/corpus/$h
  crashes=build-fuzz/crashes/$h
  mkdir -p "$corpus" "$crashes"
  log=build-fuzz/$h.log
  # The script harness keeps one game across inputs, and what pango and
  # fontconfig cache there is no leak of an input: no leak check for it.
  leaks=1
  [ "$h" = script_line ] && leaks=0
  ASAN_OPTIONS=detect_leaks=$leaks UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz/fuzz_$h" "${budget[@]}" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds/$h" >"$log" 2>&1 || true
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  found=$(find "$crashes" -type f | wc -l)
  echo "fuzz $h: ${runs:-0} runs, $found crashes, ${edges:-0} edges (log: $log)"
  if [ "$found" -gt 0 ] || ! grep -q 'stat::number_of_executed_units' "$log"; then
    status=1
    tail -40 "$log"
  fi
done
exit $status
