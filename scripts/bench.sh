#!/usr/bin/env bash
# Runs every benchmark and prints its figures and ratios: start-up against a
# plain Qt floor, the save command's system calls and time against the
# fewest calls, and huge pastes to the error display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
bench=$PWD/build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
cd "$work"
"$bench/bench_startup_runner" "${STARTUP_RUNS:-30}" "$bench/bench_startup_tormik" \
  "$bench/bench_startup_floor" 2>/dev/null

# System calls on the file itself, counted by strace.
count_calls() {
  : > generated_eeprom.bin
  strace -f -qq -P generated_eeprom.bin -o calls.txt "$bench/bench_save" "$1" 2>/dev/null
  sed 's/(.*//' calls.txt | awk '{print $NF}' | sort | uniq -c | awk '{printf "%s %s, ", $1, $2} END {print ""}' \
    | sed 's/, $//'
  wc -l < calls.txt
}
command_calls=$(count_calls once)
floor_calls=$(count_calls floor-once)
command_total=$(tail -n 1 <<<"$command_calls")
floor_total=$(tail -n 1 <<<"$floor_calls")
echo "save system calls: command $command_total ($(head -n 1 <<<"$command_calls")), floor $floor_total ($(head -n 1 <<<"$floor_calls")), ratio $(awk "BEGIN {printf \"%.2f\", $command_total / $floor_total}")"
"$bench/bench_save" time "${SAVE_RUNS:-20000}"

"$bench/bench_huge_paste" 2>/dev/null
