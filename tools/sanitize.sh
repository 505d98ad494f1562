#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), in build-asan:   tools/sanitize.sh
# Any report fails the run. The window test runs without the leak check:
# SDL unloads the X11 libraries it loaded before the check runs, so what
# they keep cannot be told from a leak or suppressed by name.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEILCREST_SANITIZE=ON >/dev/null
cmake --build build-asan -j"${JOBS:-$(nproc)}" >/dev/null

export ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
cd build-asan
ctest --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 900 -E '^Window$'
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ctest --output-on-failure --timeout 900 -R '^Window$'
