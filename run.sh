#!/usr/bin/env bash
# Starts the window in the caller's current folder, where it writes
# generated_eeprom.bin; installs and builds first only what running needs,
# and only what is missing or out of date.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display to open the window on; start ./run.sh from a desktop session (or under xvfb-run), or run ./test.sh" >&2
  exit 1
fi
scripts/setup.sh run
scripts/build.sh --programs
program=$PWD/build/app/Project_Tormik
cd "$caller"
exec "$program"
