#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test but the exhaustive one;
# then the same for the Windows build, under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --label-exclude exhaustive --output-on-failure --parallel 2
scripts/test-windows.sh
