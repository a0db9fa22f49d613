#!/usr/bin/env bash
# Cross-builds the Windows executables into build-windows/ and runs their
# tests under Wine (the windows workflow); the Wine server is stopped however
# the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
trap 'scripts/wine-run.sh "$PWD/build-windows/wine-prefix" --stop' EXIT
cmake --workflow --preset windows
