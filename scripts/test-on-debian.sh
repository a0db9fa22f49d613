#!/usr/bin/env bash
# Runs ./test.sh, as CI does, as root in a fresh Debian root of another
# release, on a fresh clone of the current commit, and then installs, runs
# and removes the .deb built there:
#   scripts/test-on-debian.sh RELEASE [ARCH]   any release debootstrap knows (trixie,
#                  bookworm); ARCH is this machine's architecture or arm64
#   scripts/test-on-debian.sh --package DEB RELEASE [ARCH]   only installs, runs and
#                  removes DEB there, a package built elsewhere for ARCH
# A root of another architecture (arm64 on amd64) runs through qemu-user,
# which scripts/emulation.sh registers with the kernel for the run: all of
# it is emulated, the compilers too, about ten times slower than natively
# (scripts/test-arm64.sh cross-builds instead).
# The root is made with debootstrap --variant=minbase from the archive this
# machine's apt sources name. Its pristine state is kept as a tarball in
# $TORMIK_DEBIAN_CACHE (/var/cache/tormik-debian), remade after 30 days,
# with the packages apt downloads there (apt checks each against the
# release's index before it uses one); every run unpacks the tarball afresh
# into a folder of its own under /var/tmp and removes it at the end, so that
# nothing one run leaves behind reaches the next.
# The root as scripts/setup.sh test leaves it is kept too, for one day,
# for this text of setup.sh, these archives and this pristine root: the
# first run of a day, and of every change to setup.sh, installs the
# packages into the pristine root; the runs after it unpack them installed,
# and setup.sh finds nothing missing. No file of the tests' own runs is in
# it.
# The root runs in a mount and PID namespace of its own: its mounts are never
# seen outside, and every process in it is killed when the run ends or is
# interrupted. The
# tests run in a network namespace of their own too, so that their X servers
# and session buses (abstract sockets) do not meet the machine's.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "test-on-debian: $1" >&2
  exit "${2:-1}"
}

usage="usage: scripts/test-on-debian.sh [--package DEB] RELEASE [ARCH]"
package=
if [ "${1:-}" = --package ]; then
  [ -f "${2:-}" ] || fail "$usage" 2
  package=$(realpath "$2")
  shift 2
fi
release=${1:-}
[ -n "$release" ] && [ $# -ge 1 ] && [ $# -le 2 ] || fail "$usage" 2
native=$(dpkg --print-architecture)
arch=${2:-$native}
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, mount and chroot)"
[ -e "/usr/share/debootstrap/scripts/$release" ] || fail "debootstrap knows no release $release"
for tool in debootstrap unshare flock ip git tar; do
  command -v "$tool" >/dev/null || fail "needs $tool (scripts/setup.sh test installs it)"
done
if [ "$arch" != "$native" ]; then
  [ "$arch" = arm64 ] || fail "a root of $arch cannot run here: only arm64 is emulated"
  source scripts/emulation.sh
  tormik_emulate arm64 || fail "cannot run arm64 executables here (scripts/setup.sh cross-arm64 installs qemu-user-static)"
fi

# The package archive, and the security archive if any, that this machine's
# own apt sources name.
{ read -r archive; read -r security; } < <(scripts/apt-archive.sh)
[ -n "$archive" ] || fail "no apt source of this machine names a release to make the root from"

cache=${TORMIK_DEBIAN_CACHE:-/var/cache/tormik-debian}
base="$cache/$release-$arch.tar"
packages="$cache/$release-$arch-archives"
mkdir -p "$cache" "$packages/partial"

commit=$(git rev-parse HEAD)
git diff --quiet HEAD -- || echo "test-on-debian: uncommitted changes are left out: testing $commit" >&2

started=$SECONDS
root=$(mktemp -d "/var/tmp/tormik-debian-$release.XXXXXX")
# Only this process's mounts could be under the root, and they are in its own
# namespace, gone by now; --one-file-system keeps rm off anything mounted
# there all the same.
trap 'rm -rf --one-file-system "$root"; [ "$arch" = "$native" ] || tormik_end_emulation' EXIT

tar_options=(--numeric-owner --xattrs --xattrs-include='*')

# The pristine root: unpacked, or made and kept; the installed root in
# its place when one is kept. One run at a time makes or unpacks them.
exec {lock}>"$cache/$release-$arch.lock"
flock "$lock"
if [ -f "$base" ] && [ -z "$(find "$base" -mtime +30)" ]; then
  made=no
else
  echo "test-on-debian: making a $release root from $archive"
  extra=()
  [[ $archive == https:* ]] && extra=(--include=ca-certificates)
  # Another architecture's packages are unpacked here and configured in the
  # root, under emulation.
  foreign=()
  [ "$arch" = "$native" ] || foreign=(--foreign)
  debootstrap --variant=minbase --arch="$arch" "${foreign[@]}" "${extra[@]}" --cache-dir="$packages" \
    "$release" "$root" "$archive" >"$root.debootstrap.log" 2>&1 &&
    { [ "$arch" = "$native" ] || chroot "$root" /debootstrap/debootstrap --second-stage \
        >>"$root.debootstrap.log" 2>&1; } ||
    { tail -20 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; fail "debootstrap failed"; }
  rm -f "$root.debootstrap.log"
  # The root's own folder is made by mktemp, for root alone: a root that
  # others cannot enter gives its unprivileged users no /usr (the reader's
  # test runs as nobody), and the tarball keeps that mode.
  chmod 755 "$root"
  tar -C "$root" "${tar_options[@]}" -cf "$base.new" .
  mv "$base.new" "$base"
  made=yes
fi
installed="$cache/$release-$arch-installed-$(
  { cat scripts/setup.sh; echo "$archive $security"; stat -c %Y "$base"; } | sha256sum | cut -c1-16).tar"
keep=yes
[ -z "$package" ] || keep=no
if [ -z "$package" ] && [ "$made" = no ] && [ -f "$installed" ] && [ -z "$(find "$installed" -mmin +1440)" ]; then
  echo "test-on-debian: the packages installed as kept in $installed"
  tar -C "$root" "${tar_options[@]}" -xf "$installed"
  keep=no
elif [ "$made" = no ]; then
  tar -C "$root" "${tar_options[@]}" -xf "$base"
fi
flock -u "$lock"
echo "test-on-debian: the $release root ready after $((SECONDS - started)) s"

# What a fresh installation of the release has besides: its updates and its
# security archive, where this machine has one.
{
  echo "deb $archive $release main"
  echo "deb $archive $release-updates main"
  [ -z "$security" ] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages installed in a root start no services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
# A root thrown away after the run needs no file synced to the disk as
# each package is unpacked.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/tormik-unsafe-io"

mkdir -p "$root/build"
[ -z "$package" ] || cp "$package" "$root/build/"
git clone --quiet --no-hardlinks --no-checkout "$PWD" "$root/build/tormik"
git -C "$root/build/tormik" checkout --quiet --detach "$commit"

# Runs in the new namespaces, as their first process: when it ends, the
# kernel kills whatever the tests left running there. STEP is setup (the
# packages) or test (./test.sh and the package's install), or package (the
# given package's install alone, which needs the network for what it
# depends on).
in_root() {
  set -euo pipefail
  local root=$1 packages=$2 step=$3
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  # The machine's devices (/dev/full and /dev/null among them), with a
  # terminal instance and shared memory of the root's own.
  mount --bind /dev "$root/dev"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
  mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount --bind "$packages" "$root/var/cache/apt/archives"
  local environment=(env -i HOME=/root LANG=C.UTF-8 "TERM=${TERM:-dumb}" "CI=${CI:-}"
                     PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  if [ "$step" = setup ]; then
    # The packages need the network. Runs side by side take turns at the
    # downloaded packages, which apt locks.
    flock "$packages" chroot "$root" "${environment[@]}" sh -c 'cd /build/tormik && scripts/setup.sh test'
  elif [ "$step" = package ]; then
    flock "$packages" chroot "$root" "${environment[@]}" sh -c \
      'apt-get update -q >/dev/null && cd /build/tormik && tests/package/check_install.sh /build/*.deb'
  else
    # The reader's test runs Orca as nobody, and Orca will not start while
    # that user has another: this machine sees the root's processes, so the
    # root's test takes turns with this machine's through the same lock.
    : >>/tmp/orca-hears-test.lock
    : >>"$root/tmp/orca-hears-test.lock"
    mount --bind /tmp/orca-hears-test.lock "$root/tmp/orca-hears-test.lock"
    # The tests get a loopback of their own.
    unshare --net sh -c 'ip link set lo up && exec "$@"' sh \
      chroot "$root" "${environment[@]}" sh -c \
      'cd /build/tormik && ./test.sh && tests/package/check_install.sh build'
  fi
}

# One step in new namespaces, which end with it. Killed with unshare, the
# namespaces' first process takes every other one with it; the root is
# removed only once they have all ended. unshare ignores SIGINT and SIGTERM
# while it waits, so it gets SIGKILL. (A command put in the background gets
# Ctrl+C ignored; the tests get it back.)
in_namespaces() {
  local namespaces status=0
  env --default-signal=INT,QUIT unshare --mount --pid --fork --kill-child --propagation private \
    bash -c "$(declare -f in_root); in_root \"\$@\"" in_root "$root" "$packages" "$1" &
  namespaces=$!
  trap 'kill -KILL "$namespaces" 2>/dev/null' INT TERM HUP
  wait "$namespaces" || status=$?
  while kill -0 "$namespaces" 2>/dev/null; do wait "$namespaces" || status=$?; done
  trap - INT TERM HUP
  return "$status"
}

# The installed root is kept without the clone, in place of the one kept
# before; the mounts of the step are gone with its namespaces.
keep_installed() {
  local new
  new=$(mktemp "$installed.XXXXXX")
  tar -C "$root" "${tar_options[@]}" --exclude=./build -cf "$new" .
  flock "$lock"
  find "$cache" -maxdepth 1 -name "$release-$arch-installed-*.tar" -delete
  mv "$new" "$installed"
  flock -u "$lock"
}

status=0
if [ -n "$package" ]; then
  what="the package's install"
  in_namespaces package || status=$?
else
  what=./test.sh
  in_namespaces setup || status=$?
  if [ "$status" -eq 0 ]; then
    [ "$keep" = no ] || keep_installed
    echo "test-on-debian: the packages installed after $((SECONDS - started)) s"
    in_namespaces test || status=$?
  fi
fi
elapsed=$((SECONDS - started))
if [ "$status" -eq 0 ]; then
  echo "test-on-debian: $what passed on $release $arch at $commit in $((elapsed / 60)) min $((elapsed % 60)) s"
else
  echo "test-on-debian: $what failed on $release $arch at $commit (exit $status) after $elapsed s" >&2
fi
exit "$status"
