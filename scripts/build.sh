#!/usr/bin/env bash
# Configures and builds the project in build/ (the linux preset); any
# arguments go to the configure step, as -DTORMIK_BENCHMARKS=ON from bench.sh.
#   scripts/build.sh --programs   only the two programs, without the tests,
#                                 in a build/ made without them if new
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
if [ "${1:-}" = --programs ]; then
  # A build/ that exists keeps its settings (the tests' included, once
  # ./test.sh has made them); the build brings it up to date.
  if [ ! -f build/CMakeCache.txt ]; then
    echo "build: configuring build/ for the two programs"
    cmake --preset linux -DBUILD_TESTING=OFF >/dev/null
  fi
  echo "build: building Project_Tormik and tormik-eeprom in build/"
  cmake --build --preset linux --target Project_Tormik tormik-eeprom
  exit 0
fi
cmake --preset linux "$@" >/dev/null
cmake --build --preset linux
