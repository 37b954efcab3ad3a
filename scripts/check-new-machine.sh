#!/usr/bin/env bash
# Proves that the README's two commands work on a new Debian 12 machine with nothing but apt
# and git, and that the .deb installs on one.
#
#   scripts/check-new-machine.sh [WORK_DIR]     (needs root; default /var/tmp/vorlix-new-machine)
#
# 1. mmdebstrap makes a minimal bookworm root (apt, ca-certificates, git).
# 2. A copy of it gets a clone of this repository's current commit (committed work only) and
#    runs `scripts/test.sh`, then `scripts/run.sh --cli start` (the demo without a display),
#    then `scripts/package.sh`.
# 3. A second copy installs the built .deb with apt-get and runs `vorlix-cli --version` and
#    `vorlix-cli --help`.
# Exits non-zero when a step fails; the logs are in WORK_DIR/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1-} == -h || ${1-} == --help ]]; then
  sed -n '2,13s/^# \{0,1\}//p' "$0"
  exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "check-new-machine.sh: needs root (mmdebstrap, chroot, mounts)" >&2
  exit 2
fi

repository=$PWD
commit=$(git rev-parse HEAD)
work=$(realpath -m "${1:-/var/tmp/vorlix-new-machine}")
logs="$work/logs"
base="$work/base.tar"
build_root="$work/build-root"
install_root="$work/install-root"

mounted=()
unmount_all() {
  local index
  for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
    umount -l "${mounted[index]}" 2>/dev/null || true
  done
  mounted=()
}
trap unmount_all EXIT

# The last argument is the mount point.
mount_in_root() {
  mount "$@"
  mounted+=("${*: -1}")
}

# The kernel's file systems that apt, the build and the test servers need inside the root.
prepare_root() {
  local root=$1
  mkdir -p "$root"
  tar -xf "$base" -C "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_in_root -t proc proc "$root/proc"
  mount_in_root -t sysfs sysfs "$root/sys"
  mount_in_root --bind /dev "$root/dev"
  mount_in_root --bind /dev/pts "$root/dev/pts"
  mount_in_root -t tmpfs tmpfs "$root/dev/shm"
}

# Runs a shell command in a root with a clean environment, its output in a log of its own.
in_root() {
  local root=$1 name=$2 command=$3
  echo "== $name (log: $logs/$name.log)"
  if ! chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "$command" >"$logs/$name.log" 2>&1; then
    echo "check-new-machine.sh: $name failed; the last lines of $logs/$name.log:" >&2
    tail -n 30 "$logs/$name.log" >&2
    exit 1
  fi
}

if ! command -v mmdebstrap >/dev/null; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap
fi

rm -rf "$work"
mkdir -p "$logs"
echo "== minimal Debian 12 root (log: $logs/mmdebstrap.log)"
mmdebstrap --variant=apt --include=ca-certificates,git bookworm "$base" >"$logs/mmdebstrap.log" 2>&1

prepare_root "$build_root"
git clone --quiet --no-local "$repository" "$build_root/root/vorlix"
git -C "$build_root/root/vorlix" checkout --quiet --detach "$commit"
echo "   commit $commit"
in_root "$build_root" test 'cd /root/vorlix && scripts/test.sh'
in_root "$build_root" run 'cd /root/vorlix && scripts/run.sh --cli start'
in_root "$build_root" package 'cd /root/vorlix && scripts/package.sh'
unmount_all

prepare_root "$install_root"
cp "$build_root"/root/vorlix/build/package/vorlix_*.deb "$install_root/root/"
in_root "$install_root" install-package \
  'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y /root/vorlix_*.deb'
in_root "$install_root" installed-version 'vorlix-cli --version && vorlix-cli --help'
unmount_all

echo "check-new-machine.sh: all steps passed on a new Debian 12 root; logs in $logs"
