#!/usr/bin/env bash
# Renders the window as it first appears into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
mkdir -p docs
output=$PWD/docs/screenshot.png
program=$PWD/build/tools/tormik_screenshot
# The information line shows the current folder: render from a neutral one.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/eeprom"
(cd "$folder/eeprom" && QT_QPA_PLATFORM=offscreen "$program" "$output")
echo "docs/screenshot.png"
