#!/usr/bin/env bash
# Cross-builds the Windows executables into build-windows/ and runs their
# tests under Wine (the windows preset's configure, build and test); the
# Wine server is stopped however the run ends. Any arguments go to the
# configure step, as -DTORMIK_BENCHMARKS=ON from .ci/run.
#   scripts/test-windows.sh --build-only [ARGUMENTS...]   configure and build
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_only=no
if [ "${1:-}" = --build-only ]; then
  build_only=yes
  shift
fi
# Wine runs x86-64 Windows programs only on an x86-64 processor: elsewhere
# (arm64) they are built, and tested on amd64.
if [ "$build_only" = no ] && [ "$(uname -m)" != x86_64 ]; then
  echo "test-windows: the Windows programs are built, not tested: Wine on $(uname -m) cannot run x86-64 programs; their tests run on amd64"
  build_only=yes
fi
[ "$build_only" = yes ] || trap 'scripts/wine-run.sh "$PWD/build-windows/wine-prefix" --stop' EXIT
cmake --preset windows "$@"
cmake --build --preset windows
[ "$build_only" = yes ] || ctest --preset windows
