#!/usr/bin/env bash
# What a newcomer waits for: ./run.sh in a fresh clone of this repository,
# on a machine that has the packages, until its window is on the screen;
# then a second ./run.sh; then the download a machine without the running
# packages would need, beyond a minimal Debian (its required and important
# packages).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh test >/dev/null
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

git clone -q --no-hardlinks "$root" "$work/clone"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
server=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# Seconds from ./run.sh until the window is mapped; the window is closed.
time_to_window() {
  local start end program
  start=$(date +%s.%N)
  (cd "$work" && DISPLAY=$display "$work/clone/run.sh" >"$work/run.log" 2>&1) &
  program=$!
  DISPLAY=$display xdotool search --sync --onlyvisible --name 'Генератор EEPROM' >/dev/null
  end=$(date +%s.%N)
  kill "$program" 2>/dev/null || true
  pkill -f "$work/clone/build/app/Project_Tormik" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  awk "BEGIN {printf \"%.1f s\", $end - $start}"
}
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "first ./run.sh in a fresh clone, to the window: $(time_to_window)"
echo "second ./run.sh: $(time_to_window)"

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
