#!/usr/bin/env bash
# Makes the Windows application icon app/resources/tormik.ico (16, 24, 32,
# 48 and 256 pixels) and the PNG sizes app/resources/png/N.png (the Qt
# window's icon and the hicolor theme's sizes) from app/resources/tormik.svg.
# Both are committed; run this again after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 24 32 48 256)
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" app/resources/tormik.svg -o "$work/$size.png"
done
# The 256-pixel image stays PNG-compressed inside the .ico, as Windows expects.
icotool --create --output app/resources/tormik.ico \
  "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
echo "wrote app/resources/tormik.ico"
mkdir -p app/resources/png
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" app/resources/tormik.svg -o "app/resources/png/$size.png"
done
echo "wrote app/resources/png"
