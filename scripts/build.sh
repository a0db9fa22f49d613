#!/usr/bin/env bash
# Configures and builds the project in build/ (the linux preset); any
# arguments go to the configure step, as -DTORMIK_BENCHMARKS=ON from bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux "$@" >/dev/null
cmake --build --preset linux
