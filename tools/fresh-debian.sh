#!/usr/bin/env bash
# Runs a command as a new user would: on a minimal Debian 12 made with
# debootstrap from this machine's Debian mirror, in a clean clone of the
# current commit, as root with no display and no sound card.
#   tools/fresh-debian.sh './run.sh && ./test.sh'    5 to 10 minutes
#   tools/fresh-debian.sh --new-base './test.sh'     debootstraps the base again
# Only committed work is cloned: uncommitted changes are not in the check.
# Needs root; installs debootstrap on this machine when it is missing (a tool of
# the check, not of the project). Everything stays under build/fresh-debian/:
# base.tar (the base system, made again when older than a week), root/ (the
# last run's system, replaced by the next run) and logs/. VELKORA_JOBS limits
# the jobs inside (6 when not given, to leave room on a shared machine).
# The mirror is the first Debian one of this machine's apt sources, or
# FRESH_DEBIAN_MIRROR when given.
set -euo pipefail
suite=bookworm

# Second stage, in a mount namespace of its own: whatever is mounted here
# vanishes with it, so nothing stays mounted on the host even if this is killed.
if [[ "${1:-}" == --in-namespace ]]; then
  root="$2" cmd="$3" jobs="$4"
  mounts=(proc sys dev dev/pts dev/shm)
  cleanup() {
    # Anything the command left running inside would keep the mounts busy.
    local p
    for p in /proc/[0-9]*; do
      [[ "$(readlink "$p/root" 2>/dev/null)" == "$root" ]] && kill -9 "${p#/proc/}" 2>/dev/null || true
    done
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
      mountpoint -q "$root/${mounts[i]}" && { umount -R "$root/${mounts[i]}" || umount -lR "$root/${mounts[i]}"; }
    done
    return 0
  }
  trap cleanup EXIT
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  # CI has no sound card; neither does the new user's server.
  [[ -d "$root/dev/snd" ]] && mount -t tmpfs -o size=4k none "$root/dev/snd" && mounts+=(dev/snd)
  status=0
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb VELKORA_JOBS="$jobs" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /project && $cmd" </dev/null || status=$?
  versions=$(chroot "$root" /bin/sh -c 'echo "Node $(node --version 2>/dev/null || echo none), npm $(npm --version 2>/dev/null || echo none)"' 2>/dev/null || true)
  echo "fresh-debian: inside: $versions"
  exit "$status"
fi

usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
new_base=0
[[ "${1:-}" == --new-base ]] && { new_base=1; shift; }
[[ $# -eq 1 && "$1" != -* ]] || usage
cmd="$1"
[[ $(id -u) -eq 0 ]] || { echo "fresh-debian: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }

repo="$(cd "$(dirname "$0")/.." && git rev-parse --show-toplevel)"
commit="$(git -C "$repo" rev-parse HEAD)"
if [[ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]]; then
  echo "fresh-debian: uncommitted changes are not in the check; it runs ${commit:0:12}"
fi
jobs="${VELKORA_JOBS:-6}"
dir="$repo/build/fresh-debian"
root="$dir/root"
mkdir -p "$dir/logs"
# Two runs would share root/.
exec 9>"$dir/lock"
flock -n 9 || { echo "fresh-debian: another run holds $dir/lock" >&2; exit 1; }
log="$dir/logs/$(date +%Y%m%d-%H%M%S)-${commit:0:12}.log"

# The Debian mirror and security mirror of this machine's own sources.
sources=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
  | grep -v '^\s*#' | grep -oE '(https?|file)://[^ ]+' | sed 's:/*$::' || true)
mirror="${FRESH_DEBIAN_MIRROR:-$(grep -m1 -E '/debian$' <<< "$sources" || echo http://deb.debian.org/debian)}"
security="$(grep -m1 -E '/debian-security$' <<< "$sources" || echo "${mirror%/debian}/debian-security")"

# Refuses to delete a folder that still has anything mounted below it.
remove_root() {
  local target
  while read -r target; do
    if [[ "$target" == "$root" || "$target" == "$root"/* ]]; then
      echo "fresh-debian: $target is still mounted; not removing $root" >&2
      exit 1
    fi
  done < <(findmnt -rn -o TARGET)
  rm -rf --one-file-system "$root"
}

say() { echo "fresh-debian: $*" | tee -a "$log"; }
start=$SECONDS
say "commit $commit, Debian $suite from $mirror, $jobs jobs, command: $cmd"

if [[ $new_base -eq 1 || ! -f "$dir/base.tar" || -n "$(find "$dir/base.tar" -mtime +7)" ]]; then
  if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap on this machine"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >>"$log" 2>&1 \
      || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >>"$log" 2>&1; }
  fi
  say "making the base system (debootstrap --variant=minbase $suite)"
  remove_root
  # In a mount namespace too: its own mounts of proc and sys go with it.
  unshare --mount --propagation private -- debootstrap --variant=minbase "$suite" "$root" "$mirror" >>"$log" 2>&1 \
    || { say "debootstrap failed; see $log"; exit 1; }
  tar -C "$root" -cf "$dir/base.tar.new" . && mv "$dir/base.tar.new" "$dir/base.tar"
else
  say "unpacking the base system made $(date -r "$dir/base.tar" '+%Y-%m-%d %H:%M')"
  remove_root
  mkdir -p "$root"
  tar -C "$root" -xf "$dir/base.tar"
fi

# What a fresh install gets from its installer: the mirror, name resolution,
# and the network's own certificate authorities (a network that inspects TLS
# needs them for the npm registry).
cat > "$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
rm -f "$root/etc/apt/sources.list"
# A frozen snapshot of the mirror has Release files past their date.
apt-config dump Acquire::Check-Valid-Until Acquire::Check-Date | grep -E '"(false|0)";$' \
  > "$root/etc/apt/apt.conf.d/90mirror" || true
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -rL /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi

say "cloning $repo at ${commit:0:12} into /project"
git clone --quiet --no-local --no-checkout "$repo" "$root/project" >>"$log" 2>&1
git -C "$root/project" checkout --quiet --detach "$commit" >>"$log" 2>&1

say "running: $cmd"
status=0
unshare --mount --propagation private -- "$0" --in-namespace "$root" "$cmd" "$jobs" 2>&1 | tee -a "$log" \
  || status=${PIPESTATUS[0]}
minutes=$(( (SECONDS - start + 30) / 60 ))
if [[ $status -eq 0 ]]; then
  say "PASSED in $minutes min; log $log"
else
  say "FAILED (exit $status) after $minutes min; the system is kept in $root; log $log"
fi
exit "$status"
