#!/usr/bin/env bash
# The descriptors each program needs to start: the least open-files limit
# (soft and hard alike, as prlimit sets them) from which its window is
# mapped and answers, in every one of a few tries at that limit and at the
# next two. Runs on the X display it is given, under a window manager it
# starts itself.
#   start_descriptors.sh TRIES NAME=COMMAND...
set -uo pipefail
tries=$1
shift
# Only the standard three are handed on to the programs.
for descriptor in /proc/$$/fd/*; do
  descriptor=${descriptor##*/}
  [ "$descriptor" -gt 2 ] && eval "exec $descriptor>&-"
done 2>/dev/null
openbox >/dev/null 2>&1 &
manager=$!
trap 'kill $manager 2>/dev/null' EXIT
until xdotool get_num_desktops >/dev/null 2>&1; do sleep 0.1; done
sleep 1

# Whether COMMAND... under a limit of $1 maps its window, and a second later
# still answers: closed as a user closes it, it ends by itself with exit
# code 0. (A window whose X connection broke stays mapped, and answers
# nothing.)
starts_at() {
  local limit=$1
  shift
  prlimit --nofile="$limit:$limit" -- "$@" >/dev/null 2>&1 </dev/null &
  local program=$! window="" waited
  for waited in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$program" --name EEPROM 2>/dev/null | head -n 1)
    [ -n "$window" ] || ! kill -0 "$program" 2>/dev/null && break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    sleep 1
    xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null
    for waited in $(seq 50); do
      kill -0 "$program" 2>/dev/null || break
      sleep 0.1
    done
  fi
  kill -9 "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  local code=$?
  [ -n "$window" ] && [ "$code" -eq 0 ]
}

# The least limit at which every try starts, and every try at the next two.
least_limit() {
  local limit above try
  for limit in $(seq 3 64); do
    for above in 0 1 2; do
      for try in $(seq "$tries"); do
        starts_at $((limit + above)) "$@" || continue 3
      done
    done
    echo "$limit"
    return
  done
  echo "over 64"
}

results=()
for program in "$@"; do
  name=${program%%=*}
  # shellcheck disable=SC2086  # the command's words
  results+=("$name $(least_limit ${program#*=})")
done
joined=$(printf '%s, ' "${results[@]}")
echo "descriptors to start (the least open-files limit from which the window is mapped and answers;" \
  "$tries tries at it and at each of the next two): ${joined%, }"
