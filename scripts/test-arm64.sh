#!/usr/bin/env bash
# The Linux half for arm64 (a Raspberry Pi 3, 4 or 5 on a 64-bit system) on
# another machine: cross-builds the programs and every test into
# build-arm64/ with Debian's cross compiler, runs the tests there as the
# Linux workflow does, the exhaustive check too, with the arm64 executables
# under qemu-user, and installs, runs and purges the arm64 package in a
# fresh arm64 root of this machine's release. Needs root: it installs the
# arm64 libraries beside the machine's own (scripts/setup.sh cross-arm64)
# and registers qemu-user for the run (scripts/emulation.sh).
#   scripts/test-arm64.sh [STEP]   build, suite, exhaustive or package, one
#                                  at a time as .ci/run runs them; all of
#                                  them in that order by default
set -euo pipefail
cd "$(dirname "$0")/.."
step=${1:-all}
case $step in
  all | build | suite | exhaustive | package) ;;
  *) echo "usage: scripts/test-arm64.sh [build|suite|exhaustive|package]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "test-arm64: needs root (the arm64 packages, qemu-user's registration)" >&2; exit 1; }
scripts/setup.sh cross-arm64
source scripts/jobs.sh
source scripts/emulation.sh
tormik_emulate arm64
trap tormik_end_emulation EXIT

run() { [ "$step" = all ] || [ "$step" = "$1" ]; }
if run build; then
  cmake --preset linux-arm64
  cmake --build --preset linux-arm64
fi
run suite && ctest --preset linux-arm64
run exhaustive && ctest --preset exhaustive-arm64
if run package; then
  (cd build-arm64 && cpack -G DEB >/dev/null)
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  scripts/test-on-debian.sh --package build-arm64/tormik_1.0.0.0_arm64.deb "$release" arm64
fi
