#!/usr/bin/env bash
# Starts the window in the caller's current folder, where it writes
# generated_eeprom.bin; installs and builds first only what running needs,
# and only what is missing or out of date.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
# The program's own check of the display, before anything is installed.
scripts/check-display.sh run || exit 1
scripts/setup.sh run
scripts/build.sh --programs
program=$PWD/build/app/Project_Tormik
cd "$caller"
exec "$program"
