#!/usr/bin/env bash
# Runs a command on a private virtual X screen, with DISPLAY and XAUTHORITY
# set, and ends the screen with it:
#   scripts/on-xvfb.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
# Xvfb takes a free display number itself (-displayfd): the first whose
# sockets it can bind, which no other server then can, where xvfb-run -a
# chooses one from the lock files and then starts the server there.
set -euo pipefail
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
  server_args=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s \"SERVER ARGUMENTS\"] COMMAND [ARGUMENT...]" >&2
  exit 2
fi
work=$(mktemp -d -t on-xvfb.XXXXXX)
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server admits the cookie of every entry in its file, whatever display
# the entry names; the clients look for the entry of their display.
export XAUTHORITY=$work/Xauthority
cookie=$(mcookie)
xauth -q add :0 . "$cookie" 2>/dev/null
mkfifo "$work/ready"
# shellcheck disable=SC2086 # the server's arguments are words
setpriv --pdeathsig KILL Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" $server_args \
  3>"$work/ready" >"$work/log" 2>&1 &
server=$!
# The number comes once the server accepts connections; nothing, if it
# stopped.
if ! read -r number <"$work/ready"; then
  echo "on-xvfb: Xvfb did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi
xauth -q add ":$number" . "$cookie"
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"
