#!/usr/bin/env bash
# Configures and builds the project in build/ (the linux preset).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux "$@" >/dev/null
cmake --build --preset linux
