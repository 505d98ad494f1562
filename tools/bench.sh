#!/usr/bin/env bash
# The window benchmark: builds, then runs the game's busy scenes, start-up,
# memory and the whole road in a real window under Xvfb, each figure beside
# a bare SDL2 floor program run in the same invocation.
#   tools/bench.sh [--runs N] [--quick] [--only SCENE]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target veilcrest veilcrest_tests veilcrest_floor veilcrest_bench >/dev/null
exec xvfb-run -a -s "-screen 0 2048x1400x24" build/veilcrest_bench "$@"
