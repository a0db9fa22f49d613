#!/usr/bin/env bash
# What a newcomer waits for: ./run.sh in a fresh clone of this repository,
# on a machine that has the packages, until its window is on the screen;
# then a second ./run.sh; then the download a machine without the running
# packages would need, beyond a minimal Debian (its required and important
# packages).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Seconds from ./run.sh in WORK's clone until the window is mapped on the
# screen in DISPLAY; the window is closed.
time_to_window() {
  local work=$1 start end program
  start=$(date +%s.%N)
  (cd "$work" && "$work/clone/run.sh" >"$work/run.log" 2>&1) &
  program=$!
  xdotool search --sync --onlyvisible --name 'Генератор EEPROM' >/dev/null
  end=$(date +%s.%N)
  kill "$program" 2>/dev/null || true
  pkill -f "$work/clone/build/app/Project_Tormik" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  awk "BEGIN {printf \"%.1f s\", $end - $start}"
}
# The two starts, on the private screen the script gives itself.
if [ "${1:-}" = --on-screen ]; then
  echo "first ./run.sh in a fresh clone, to the window: $(time_to_window "$2")"
  echo "second ./run.sh: $(time_to_window "$2")"
  exit 0
fi

scripts/setup.sh test >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q --no-hardlinks "$root" "$work/clone"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
scripts/on-xvfb.sh "$0" --on-screen "$work"

# What apt would fetch for a list on a minimal Debian: a dpkg status that
# holds only what the required and important packages installed here
# depend on, as a fresh system has them.
closure() {
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "$@" 2>/dev/null | grep -v '^[ <]' | sed 's/:any$//' | sort -u
}
mapfile -t base < <(dpkg-query -W -f='${Package} ${Priority}\n' | awk '$2 == "required" || $2 == "important" {print $1}')
closure "${base[@]}" > "$work/base"
awk 'NR == FNR {base[$1]; next}
     /^Package: / {keep = ($2 in base)}
     /^Status: / && $0 != "Status: install ok installed" {keep = 0}
     {paragraph = paragraph $0 "\n"}
     /^$/ {if (keep) printf "%s", paragraph; paragraph = ""; keep = 0}' \
  "$work/base" /var/lib/dpkg/status > "$work/status"
download() {
  local packages
  mapfile -t packages < <(scripts/setup.sh --list "$1")
  apt-get install -qq --print-uris --no-install-recommends -o Dir::State::status="$work/status" \
    "${packages[@]}" 2>/dev/null |
    awk '/^\x27/ {sum += $3; count++} END {printf "%d packages, %.1f MB", count, sum / 1e6}'
}
echo "download on a minimal Debian 12: for running $(download run); for the tests as well $(download test)"
