#!/usr/bin/env bash
# ./run.sh with displays that cannot be opened: one line, exit 1, and no
# package looked up, installed or built; the line is the program's own for
# the same environment. With the display scripts/on-xvfb.sh gives, or a
# platform named for Qt to start, it goes on to the packages.
#   check_run_display.sh SOURCE_DIR PROGRAM
set -uo pipefail
source_dir=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Every tool that installing or building would call only notes that it was.
mkdir "$work/bin"
for tool in dpkg-query apt-get sudo cmake make; do
  printf '#!/bin/sh\necho %s >> "%s"\nexit 1\n' "$tool" "$work/called" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# A local X display number that no server holds.
unused=5000
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done
mkdir "$work/runtime"

# run.sh's answer in `env` alone (NAME=value arguments): its standard error
# in $work/err, its exit code returned.
run_with() {
  rm -f "$work/called"
  (cd "$work" && env -i PATH="$work/bin:/usr/bin:/bin" "$@" "$source_dir/run.sh" >"$work/out" 2>"$work/err")
}

check_refused() {
  local code
  run_with "$@"
  code=$?
  [ "$code" -eq 1 ] || fail "$*: exit code $code"
  [ ! -e "$work/called" ] || fail "$*: called $(tr '\n' ' ' < "$work/called")"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$*: not one line: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$*: wrote $(cat "$work/out")"
  local own
  own=$(cd "$work" && env -i "$@" "$program" 2>&1 >/dev/null)
  [ "$(cat "$work/err")" = "run${own#Project_tormik}" ] ||
    fail "$*: run.sh says '$(cat "$work/err")', the program '$own'"
}

check_refused
check_refused DISPLAY=":$unused"
check_refused DISPLAY=127.0.0.1:59000
check_refused DISPLAY=not-a-display
check_refused WAYLAND_DISPLAY=wayland-tormik XDG_RUNTIME_DIR="$work/runtime"
check_refused WAYLAND_DISPLAY=wayland-tormik
check_refused DISPLAY=":$unused" WAYLAND_DISPLAY=/nonexistent/wayland-0

# On to the packages, which the first stub answers.
check_goes_on() {
  run_with "$@"
  [ -e "$work/called" ] || fail "$*: run.sh stopped before the packages: $(cat "$work/err")"
}

# A display that opens.
check_goes_on DISPLAY="$DISPLAY"
# A platform named is the program's to start, which may fall back on the
# next one named, or say in its own line that none starts.
check_goes_on QT_QPA_PLATFORM="xcb;offscreen" DISPLAY=":$unused"
check_goes_on QT_QPA_PLATFORM=xcb
echo "run.sh: every display check as the program's"
