#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
echo "run: the window is not built yet; ./test.sh runs the tests of the EEPROM image" >&2
exit 1
