#!/usr/bin/env bash
# Says in one line why the window cannot be opened on the display the
# environment names, and exits 1; exits 0 where it can. The program's own
# rule (toolkit/qt/start/DisplayCheck.cpp), for what runs before it is built, with
# nothing but bash and Debian's essential perl: a platform named in
# QT_QPA_PLATFORM is Qt's to start, and left to the program; otherwise
# Wayland where WAYLAND_DISPLAY is set and X where DISPLAY is, and any one
# that opens will do. An X display opens where its server's socket accepts a
# connection, a Wayland one where its socket does. Only the program sees an
# X server that refuses it, which takes the X library's handshake.
#   scripts/check-display.sh [NAME]   NAME begins the line (check-display)
set -uo pipefail
name=${1:-check-display}
do_what="start it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to a display that runs"

# Whether a Unix socket at $1 accepts a connection; with a second argument,
# the one of that name in the abstract namespace, where X servers listen too.
unix_accepts() {
  perl -MSocket -e 'my $s; my $at = (@ARGV > 1 ? "\0" : "") . $ARGV[0];
    socket($s, PF_UNIX, SOCK_STREAM, 0) && connect($s, pack_sockaddr_un($at)) or exit 1' "$@"
}

# Why no window opens on the X display $1, or nothing.
x_failure() {
  local display=$1
  if [[ ! $display =~ ^(.*):([0-9]+)(\.[0-9]+)?$ ]]; then
    echo "not the name of a display"
    return
  fi
  local host=${BASH_REMATCH[1]} number=${BASH_REMATCH[2]}
  if [ -z "$host" ] || [ "$host" = unix ]; then
    unix_accepts "/tmp/.X11-unix/X$number" abstract || unix_accepts "/tmp/.X11-unix/X$number" ||
      echo "no X server answers there"
  else
    timeout 10 bash -c 'exec 3<>"/dev/tcp/$0/$1"' "$host" $((6000 + number)) 2>/dev/null ||
      echo "no X server answers there"
  fi
}

# Why no window opens on the Wayland display $1, or nothing.
wayland_failure() {
  local path=$1
  if [ "${path:0:1}" != / ]; then
    [ -n "${XDG_RUNTIME_DIR:-}" ] || { echo "XDG_RUNTIME_DIR, where its socket would be, is not set"; return; }
    path=$XDG_RUNTIME_DIR/$1
  fi
  if [ ! -e "$path" ]; then
    echo "there is no socket $path"
  elif ! unix_accepts "$path"; then
    echo "no compositor answers at $path"
  fi
}

# The displays Qt's default opens, one a line: kind, a tab, name.
displays() {
  [ -z "${WAYLAND_DISPLAY:-}" ] || printf 'Wayland\t%s\n' "$WAYLAND_DISPLAY"
  [ -z "${DISPLAY:-}" ] || printf 'X\t%s\n' "$DISPLAY"
}

# A platform named is Qt's to start, with its own fallbacks: the program
# says why where none starts.
[ -z "${QT_QPA_PLATFORM:-}" ] || exit 0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "$name: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session" >&2
  exit 1
fi
failures=""
while IFS=$'\t' read -r kind display; do
  if [ "$kind" = X ]; then failure=$(x_failure "$display"); else failure=$(wayland_failure "$display"); fi
  [ -n "$failure" ] || exit 0
  described="the $kind display $display ($failure)"
  failures=${failures:+$failures, nor on }$described
done < <(displays)
echo "$name: cannot open the window on $failures; $do_what" >&2
exit 1
