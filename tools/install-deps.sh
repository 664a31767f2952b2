#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt that are missing,
# then checks that the commands the build calls are there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | sed '/^\s*$/d')

# A package counts as there when it is installed or an installed package
# provides it: a Node from elsewhere provides (and conflicts with) npm, and
# asking apt for npm there would swap that Node for Debian's.
declare -A have=()
while IFS=$'\t' read -r status name provides; do
  [[ "$status" == "install ok installed" ]] || continue
  have[$name]=1
  IFS=',' read -ra names <<< "$provides"
  for n in "${names[@]}"; do
    n="${n%%(*}"
    n="${n//[[:space:]]/}"
    [[ -n "$n" ]] && have[$n]=1
  done
done < <(dpkg-query -W -f='${Status}\t${Package}\t${Provides}\n' 2>/dev/null || true)

missing=()
for p in "${wanted[@]}"; do
  [[ -n "${have[$p]:-}" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Missing packages and not root: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Commands called deep inside the build and the tests, each with the package
# that brings it: a gap is named here rather than as a failed build step.
commands=(node:nodejs npm:npm sox:sox oggenc:vorbis-tools espeak-ng:espeak-ng
          javac:openjdk-17-jdk-headless clang:clang clang++:clang)
absent=()
for entry in "${commands[@]}"; do
  command -v "${entry%%:*}" >/dev/null || absent+=("${entry%%:*} (package ${entry#*:})")
done
if [[ ${#absent[@]} -gt 0 ]]; then
  printf -v list '%s, ' "${absent[@]}"
  echo "install-deps: still missing after installing: ${list%, }" >&2
  exit 1
fi
