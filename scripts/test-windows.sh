#!/usr/bin/env bash
# Cross-builds the Windows executables into build-windows/ and runs their
# tests under Wine (the windows preset's configure, build and test); the
# Wine server is stopped however the run ends. Any arguments go to the
# configure step, as -DTORMIK_BENCHMARKS=ON from .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
trap 'scripts/wine-run.sh "$PWD/build-windows/wine-prefix" --stop' EXIT
cmake --preset windows "$@"
cmake --build --preset windows
ctest --preset windows
