#!/usr/bin/env bash
# Runs tools/install-deps.sh against a made-up dpkg database and PATH: which
# packages it asks apt for, and which missing commands it names.
#   install-deps.test.sh PATH/TO/tools/install-deps.sh
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# One case: name | wanted packages | dpkg-query lines (Status;Package;Provides, "/" between)
#           | commands on PATH | expected exit | expected apt-get install args | words the error names
cases=(
  "a Node that provides npm asks apt for nothing|nodejs npm sox|install ok installed;nodejs;nodejs-dev, npm (= 10.1)/install ok installed;sox;|node npm sox oggenc espeak-ng javac clang clang++|0||"
  "a removed package is installed again|nodejs sox|install ok installed;nodejs;/deinstall ok config-files;sox;|node npm sox oggenc espeak-ng javac clang clang++|0|sox|"
  "a command still missing after installing is named|nodejs npm|install ok installed;nodejs;|node sox oggenc espeak-ng javac clang clang++|1|npm|npm (package npm)"
  "every missing command in one line|sox|install ok installed;sox;|node npm sox espeak-ng javac|1||oggenc (package vorbis-tools), clang (package clang), clang++ (package clang)"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name packages dpkg commands want_rc want_apt want_named <<< "$entry"
  dir="$work/case"
  rm -rf "$dir" && mkdir -p "$dir/tools" "$dir/bin"
  cp "$script" "$dir/tools/install-deps.sh"
  tr ' ' '\n' <<< "$packages" > "$dir/tools/debian-packages.txt"
  for tool in bash env grep sed dirname cat tr; do ln -s "$(command -v "$tool")" "$dir/bin/$tool"; done
  IFS='/' read -ra rows <<< "$dpkg"
  for row in "${rows[@]}"; do tr ';' '\t' <<< "$row"; done > "$dir/dpkg.txt"
  printf '#!/bin/bash\ncat %q\n' "$dir/dpkg.txt" > "$dir/bin/dpkg-query"
  printf '#!/bin/bash\necho "$*" >> %q\n' "$dir/apt.log" > "$dir/bin/apt-get"
  printf '#!/bin/bash\necho 0\n' > "$dir/bin/id"
  for c in $commands; do printf '#!/bin/bash\n' > "$dir/bin/$c"; done
  chmod +x "$dir/bin/"*
  PATH="$dir/bin" bash "$dir/tools/install-deps.sh" > "$dir/out" 2> "$dir/err"
  rc=$?
  apt_args="$(grep '^install' "$dir/apt.log" 2>/dev/null | sed 's/^install -y -qq --no-install-recommends //')"
  problems=()
  [[ "$rc" == "$want_rc" ]] || problems+=("exit $rc, want $want_rc")
  [[ "$apt_args" == "$want_apt" ]] || problems+=("apt-get install '$apt_args', want '$want_apt'")
  if [[ -n "$want_named" ]]; then
    [[ "$(wc -l < "$dir/err")" -eq 1 ]] || problems+=("error is not one line")
    grep -qF -- "$want_named" "$dir/err" || problems+=("error does not name '$want_named'")
  else
    [[ ! -s "$dir/err" ]] || problems+=("unexpected error output")
  fi
  if [[ ${#problems[@]} -eq 0 ]]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    echo "FAIL: $name: ${problems[*]}"
    sed 's/^/  stderr: /' "$dir/err"
  fi
done
echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
