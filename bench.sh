#!/usr/bin/env bash
# Builds the optimised preset and measures Velkora: each built exercise's
# scene (its set-up, an engine frame against the 16.7 ms budget, drawing it
# offscreen against raw SDL_RenderGeometry), reaction-time fidelity at 30, 60
# and 144 fps, with dropped frames and with the touch stepped when it comes,
# the program's start to its first frame, the memory of a long headless
# session, the window path (idle CPU and peak memory of a window run, its
# start to the first presented frame, a drawn 1080p frame, presents while
# nothing moves, input to step; on an Xvfb of its own when there is no
# display), and the microbenchmarks. Prints one table and writes it as JSON to
# build/bench/results.json. A few minutes.
#   ./bench.sh
set -euo pipefail
cd "$(dirname "$0")"
jobs="${VELKORA_JOBS:-$(nproc)}"  # parallel build jobs
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
out=build/bench
mkdir -p "$out"
gbench=()
for program in build/release/bench/*Bench; do
  name="$(basename "$program")"
  # Their console output (and the machine description) goes to a log; the figures come below.
  if ! "$program" --benchmark_min_time=0.5 --benchmark_out="$out/$name.json" --benchmark_out_format=json \
      >"$out/$name.log" 2>&1; then
    cat "$out/$name.log"
    exit 1
  fi
  gbench+=(--gbench "$out/$name.json")
done
build/release/bench/velkora_bench --assets build/release/High --velkora build/release/app/velkora "${gbench[@]}" \
  --json "$out/results.json"
echo "bench: the same table as JSON in $out/results.json"
