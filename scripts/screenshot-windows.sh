#!/usr/bin/env bash
# Renders the Windows window as it first appears, under Wine and Xvfb, into
# docs/screenshot-windows.png: the program started from a plausible folder
# of its own (C:\Tormik), its window found and grabbed with its frame.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$PWD/build-windows/wine-prefix-x11
output=$PWD/docs/screenshot-windows.png
export WINE_RUN_DISPLAY=x11

# Inside Xvfb: the program runs in the background while its window is grabbed.
if [ "${1:-}" = --grab ]; then
  # The runner makes the prefix on its first use; the folder lies inside it.
  scripts/wine-run.sh "$prefix" cmd /c exit 0
  folder=$prefix/drive_c/Tormik
  mkdir -p "$folder"
  cp build-windows/app/Project_Tormik.exe "$folder/"
  runner=$PWD/scripts/wine-run.sh
  (cd "$folder" && exec "$runner" "$prefix" Project_Tormik.exe) &
  window=$(timeout 60 xdotool search --sync --onlyvisible --name 'EEPROM' | head -n 1)
  sleep 1  # the first frame painted
  eval "$(xdotool getwindowgeometry --shell "$window")"
  scrot --overwrite --autoselect "$X,$Y,$WIDTH,$HEIGHT" "$output"
  # Closed with everything of Wine in the prefix: the display goes next.
  scripts/wine-run.sh "$prefix" --stop
  wait || true
  exit 0
fi

scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Project_Tormik >/dev/null
mkdir -p docs
scripts/on-xvfb.sh "$0" --grab
echo "docs/screenshot-windows.png"
