#!/usr/bin/env bash
# scripts/emulation.sh against a stand-in for the kernel's binfmt_misc
# folder: the first script to need arm64 registers qemu-user, a second one
# meanwhile neither waits for the first nor registers again, the first to
# end leaves the registration to the second, and the last removes it. On an
# arm64 machine nothing is registered at all.
#   check_emulation.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

export TORMIK_BINFMT=$work/binfmt TORMIK_EMULATION_LOCKS=$work TORMIK_QEMU_ENTRY=$work/qemu-aarch64.conf
mkdir "$TORMIK_BINFMT"
echo enabled >"$TORMIK_BINFMT/status"
: >"$TORMIK_BINFMT/register"
echo ':qemu-aarch64:M::\x7f\x45\x4c\x46:\xff\xff\xff\xff:/usr/libexec/qemu-binfmt/aarch64-binfmt-P:OPF' \
  >"$TORMIK_QEMU_ENTRY"
entry=$TORMIK_BINFMT/tormik-aarch64

# The kernel's part: a written registration becomes an entry of that name.
kernel_registers() {
  grep -q '^:tormik-aarch64:M::' "$TORMIK_BINFMT/register" || return 1
  printf 'enabled\ninterpreter /usr/libexec/qemu-binfmt/aarch64-binfmt-P\nflags: POF\noffset 0\n%s\n' \
    'magic 7f454c460201010000000000000000000200b700' >"$entry"
  : >"$TORMIK_BINFMT/register"
}

# user NAME: a script that needs arm64 until $work/NAME.end appears; it
# writes $work/NAME.started once it may run them.
user() {
  timeout 20 bash -c "source '$source_dir/scripts/emulation.sh'
    tormik_emulate arm64 || exit 1
    : >'$work/$1.started'
    while [ ! -e '$work/$1.end' ]; do sleep 0.05; done
    tormik_end_emulation" &
}

await() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

if [ "$(uname -m)" = aarch64 ]; then
  user first
  await "$work/first.started" || fail "an arm64 machine waited to run arm64"
  : >"$work/first.end"
  wait
  [ ! -s "$TORMIK_BINFMT/register" ] || fail "an arm64 machine registered qemu-user"
else
  user first
  # The stand-in writes no entry by itself: the first user's registration
  # is taken up here, as the kernel would.
  for ((i = 0; i < 200; i++)); do kernel_registers && break; sleep 0.05; done
  [ -e "$entry" ] || fail "the first user did not register qemu-user"
  await "$work/first.started" || fail "the first user did not start"
  user second
  await "$work/second.started" || fail "the second user waited for the first"
  [ ! -s "$TORMIK_BINFMT/register" ] || fail "the second user registered again"
  : >"$work/first.end"
  sleep 0.5
  grep -qx enabled "$entry" || fail "the first to end removed the second's registration: $(cat "$entry")"
  : >"$work/second.end"
  wait
  [ "$(cat "$entry")" = -1 ] || fail "the last to end left the registration: $(cat "$entry")"
fi

[ "$failures" -eq 0 ] && echo "emulation: every check passed"
exit $((failures > 0))
