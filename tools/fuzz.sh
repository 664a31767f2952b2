#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   tools/fuzz.sh              about 20 s a target (what ./test.sh runs)
#   tools/fuzz.sh 600          ten minutes a target
# Crashes are written to build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VELKORA_JOBS:-$(nproc)}"  # parallel build jobs
seconds="${1:-20}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: no clang++, skipped"
  exit 0
fi
cmake --preset fuzz >/dev/null
targets=(fuzz_planning fuzz_atlas fuzz_plist fuzz_report fuzz_texts fuzz_catalogue fuzz_patterns)
# Longer inputs where a target needs them: deeply nested property lists.
declare -A max_len=([plist]=300000)
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"
status=0
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  corpus="build/fuzz/corpus/$name"
  crashes="build/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  # Seeds: the committed corpus and, for property lists, texts and catalogues, the generated ones.
  [[ -d "fuzz/corpus/$name" ]] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  if [[ "$name" == atlas || "$name" == plist ]]; then
    for plist in build/*/High/*.plist; do [[ -f "$plist" ]] && { cp -n "$plist" "$corpus"/ || true; }; done
  fi
  if [[ "$name" == patterns ]]; then
    for plist in build/dev/High/*_patterns.plist; do [[ -f "$plist" ]] && { cp -n "$plist" "$corpus"/ || true; }; done
  fi
  if [[ "$name" == catalogue ]]; then
    for json in build/dev/High/*.json; do [[ -f "$json" ]] && { cp -n "$json" "$corpus"/ || true; }; done
  fi
  if [[ "$name" == texts ]]; then
    # One copy per language: the build folders hold the same files.
    for json in build/*/High/texts/*.json; do [[ -f "$json" ]] && { cp -n "$json" "$corpus"/ || true; }; done
  fi
  # And one nested past any stack, made here rather than kept in the tree.
  if [[ "$name" == atlas ]]; then
    { printf '<plist version="1.0">'; head -c 30000 /dev/zero | sed 's/\x0/<array>/g'; } > "$corpus/deep-seed"
  elif [[ "$name" != report ]]; then
    head -c 100000 /dev/zero | tr '\0' '[' > "$corpus/deep-seed"
  fi
  echo "fuzz: $target for ${seconds}s"
  # A temporary folder of its own, which must be empty again afterwards.
  temp="build/fuzz/tmp/$name"
  rm -rf "$temp" && mkdir -p "$temp"
  # Inputs up to 256 KiB by default, so deep nesting (80,000 brackets) is within reach.
  options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" -max_len="${max_len[$name]:-262144}")
  if ! TMPDIR="$PWD/$temp" "build/fuzz/fuzz/$target" "${options[@]}" "$corpus" > "build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target FAILED (see build/fuzz/$target.log and $crashes)"
    tail -n 30 "build/fuzz/$target.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|cov:' "build/fuzz/$target.log" | tail -n 2
  fi
  if [[ -n "$(ls -A "$temp")" ]]; then
    echo "fuzz: $target left files in its temporary folder: $(ls -A "$temp" | head -n 3 | tr '\n' ' ')"
    status=1
  fi
done
exit $status
