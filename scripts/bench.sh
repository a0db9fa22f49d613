#!/usr/bin/env bash
# Runs every benchmark and prints its figures and ratios: start-up and the
# descriptors a start needs against a plain Qt floor, the save command's
# system calls and time against the fewest calls, huge pastes to the error
# display, and the Windows window's size, start-up and memory under Wine
# against a plain Win32 floor.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh
scripts/build.sh -DTORMIK_BENCHMARKS=ON >/dev/null
bench=$PWD/build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
cd "$work"
"$bench/bench_startup_runner" "${STARTUP_RUNS:-200}" "$bench/bench_startup_tormik" \
  "$bench/bench_startup_floor" 2>/dev/null
# The descriptors a start needs, on a real X screen with a window manager:
# the program itself against the floor kept running.
QT_QPA_PLATFORM=xcb "$root/scripts/on-xvfb.sh" bash "$root/bench/start_descriptors.sh" \
  "${DESCRIPTOR_TRIES:-3}" "window=$root/build/app/Project_Tormik" "floor=$bench/bench_startup_floor --stay"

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

# The Windows window under Wine: the executable's size, and start-up to the
# first painted frame and peak memory against a plain Win32 floor, on Wine's
# null display driver and under Xvfb, where the frame is really drawn.
cd "$root"
cmake --preset windows -DTORMIK_BENCHMARKS=ON >/dev/null
cmake --build --preset windows --target Project_Tormik bench_win32_floor bench_win32_startup >/dev/null
windows=$PWD/build-windows
trap 'rm -rf "$work"; scripts/wine-run.sh "$windows/wine-prefix" --stop' EXIT
built_size=$(stat -c %s "$windows/app/Project_Tormik.exe")
built_floor=$(stat -c %s "$windows/bench/win32/bench_win32_floor.exe")
echo "windows executable as built: Project_Tormik.exe $built_size bytes, floor $built_floor bytes," \
  "ratio $(awk "BEGIN {printf \"%.3f\", $built_size / $built_floor}")"
# As the archive and the package ship them: stripped.
cmake --build --preset windows --target tormik-eeprom >/dev/null
stripped() { "$1" -o "$work/stripped" "$2" && stat -c %s "$work/stripped"; }
program_size=$(stripped x86_64-w64-mingw32-strip "$windows/app/Project_Tormik.exe")
floor_size=$(stripped x86_64-w64-mingw32-strip "$windows/bench/win32/bench_win32_floor.exe")
cli_size=$(stripped x86_64-w64-mingw32-strip "$windows/cli/tormik-eeprom.exe")
echo "stripped: Project_Tormik.exe $program_size bytes, floor $floor_size bytes," \
  "ratio $(awk "BEGIN {printf \"%.3f\", $program_size / $floor_size}") (goal <= 1.15);" \
  "tormik-eeprom.exe $cli_size bytes (goal <= 614400);" \
  "tormik-eeprom on Linux $(stripped strip "$root/build/cli/tormik-eeprom") bytes"
startup=("$windows/bench/win32/bench_win32_startup.exe" "${WINDOWS_STARTUP_RUNS:-200}"
         "$windows/app/Project_Tormik.exe" "$windows/bench/win32/bench_win32_floor.exe")
echo "null display driver:"
scripts/wine-run.sh "$windows/wine-prefix" "${startup[@]}"
echo "Xvfb:"
WINE_RUN_DISPLAY=x11 scripts/on-xvfb.sh \
  scripts/wine-run.sh "$windows/wine-prefix-x11" "${startup[@]}"
