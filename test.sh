#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test but the exhaustive one
# (the linux workflow); then the same for the Windows build, under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
cmake --workflow --preset linux
scripts/test-windows.sh
