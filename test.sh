#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test.
#   ./test.sh            debug build with tests (preset "dev")
#   ./test.sh asan       the same under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh dev -L engine   extra arguments go to ctest (and skip the fuzzing pass)
set -euo pipefail
cd "$(dirname "$0")"
jobs="${VELKORA_JOBS:-$(nproc)}"  # parallel build and test jobs
preset="${1:-dev}"
shift || true
tools/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"
# A short monkey soak of the built exercises, headless on the virtual clock
# (velkora soak --count 1000 for a long one).
if [[ $# -eq 0 ]]; then
  "build/$preset/app/velkora" soak --count 50 --seed 1
fi
# The library a Java host loads as the jni preset builds it, optimised (the
# dev preset has built and tested it above).
if [[ "$preset" == dev && $# -eq 0 ]]; then
  cmake --preset jni
  cmake --build --preset jni -j "$jobs"
fi
# A short fuzzing pass of every libFuzzer target when clang is here
# (tools/fuzz.sh SECONDS for a longer one).
if [[ "$preset" == dev && $# -eq 0 ]]; then
  tools/fuzz.sh 20
fi
