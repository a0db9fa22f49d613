#!/usr/bin/env bash
# scripts/on-xvfb.sh: screens started at the same moment are each their
# own and each open; the command's status is the script's; a server that
# cannot start is told; no server outlives its script, even one killed.
#   check_on_xvfb.sh SOURCE_DIR
set -uo pipefail
screen=$1/scripts/on-xvfb.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Eight at once, each holding its screen until all have opened theirs (a
# file, not a pipe: a pipe's writer gone before the last reader opened it
# left that reader waiting for ever).
pids=()
for i in 1 2 3 4 5 6 7 8; do
  "$screen" -s "-screen 0 64x48x24" sh -c \
    'xdotool getdisplaygeometry >"$1.new" && echo "$DISPLAY" >>"$1.new" && mv "$1.new" "$1" &&
     until [ -e "$2" ]; do sleep 0.1; done' \
    sh "$work/screen-$i" "$work/go" &
  pids+=($!)
done
for i in 1 2 3 4 5 6 7 8; do
  until [ -e "$work/screen-$i" ] || ! kill -0 "${pids[i - 1]}" 2>/dev/null; do sleep 0.1; done
done
: >"$work/go"
wait
opened=$(grep -l '^64 48$' "$work"/screen-* 2>/dev/null | wc -l)
[ "$opened" = 8 ] || fail "$opened of 8 screens started together opened: $(cat "$work"/screen-*)"
displays=$(grep -h '^:' "$work"/screen-* | sort -u | wc -l)
[ "$displays" = 8 ] || fail "8 screens started together had $displays displays: $(cat "$work"/screen-*)"

"$screen" sh -c 'exit 7'
status=$?
[ $status = 7 ] || fail "the command's status 7 came back as $status"

message=$("$screen" -s "-no-such-option" true 2>&1)
status=$?
[ $status != 0 ] || fail "a server that cannot start passed"
case $message in
  *"Xvfb did not start"*"no-such-option"*) ;;
  *) fail "a server that cannot start said: $message" ;;
esac

# Killed outright, as a test past its time is: its server goes too.
"$screen" sh -c 'echo "$$ ${DISPLAY#:}" >"$1"; exec sleep 60' sh "$work/killed" &
killed=$!
until [ -s "$work/killed" ]; do sleep 0.1; done
read -r command _ <"$work/killed"
server=$(pgrep -P $killed -x Xvfb)
kill -KILL $killed
wait $killed 2>/dev/null
kill "$command"
[ -n "$server" ] || fail "no server found for the killed script"
for _ in $(seq 100); do
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$server" 2>/dev/null; then
  fail "the server of a killed script still runs"
  kill "$server"
fi

exit $((failures > 0))
