#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display to open the window on; start ./run.sh from a desktop session (or under xvfb-run), or run ./test.sh" >&2
  exit 1
fi
exec build/app/Project_Tormik
