#!/usr/bin/env bash
# Renders the window as it first appears, with its frame, into
# docs/screenshot.png: on a virtual X screen (Xvfb) with a small window
# manager (Openbox), started from a folder as a user's would be.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for tool in Xvfb xauth openbox; do
  command -v "$tool" >/dev/null || {
    echo "screenshot: $tool is missing; install it with: apt-get install ${tool/Xvfb/xvfb}" >&2
    exit 1
  }
done
cmake --preset linux -DTORMIK_SCREENSHOT=ON >/dev/null
cmake --build --preset linux --target tormik_screenshot >/dev/null
mkdir -p docs
output=$PWD/docs/screenshot.png
program=$PWD/build/tools/tormik_screenshot
folder=/home/user/Документы/tormik
screen=$PWD/scripts/on-xvfb.sh

# Under the window manager, in the current folder.
render='openbox & wm=$!; sleep 1; "$program" "$output"; kill "$wm"'
export program output folder

# The information line shows the current folder: a plausible one, made in a
# private mount namespace where that works, so nothing is left in /home.
if unshare -m true 2>/dev/null; then
  "$screen" -s "-screen 0 1024x600x24" unshare -m bash -c \
    'mount -t tmpfs none /home && mkdir -p "$folder" && cd "$folder" || exit 1; '"$render"
else
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/tormik"
  (cd "$scratch/tormik" && "$screen" -s "-screen 0 1024x600x24" bash -c "$render")
fi
echo "docs/screenshot.png"
