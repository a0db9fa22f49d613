#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the caller's
# current folder, where it writes generated_eeprom.bin.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display to open the window on; start ./run.sh from a desktop session (or under xvfb-run), or run ./test.sh" >&2
  exit 1
fi
program=$PWD/build/app/Project_Tormik
cd "$caller"
exec "$program"
