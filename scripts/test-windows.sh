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
trap 'scripts/wine-run.sh "$PWD/build-windows/wine-prefix" --stop' EXIT
cmake --preset windows "$@"
cmake --build --preset windows
[ "$build_only" = yes ] || ctest --preset windows
