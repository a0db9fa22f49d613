# Runs arm64 executables on another machine, sourced by the scripts that
# need it: tormik_emulate arm64 registers qemu-user (qemu-user-static) with
# the kernel's binfmt_misc for arm64's ELF executables, for as long as the
# calling script runs; its tormik_end_emulation, called as it ends, removes
# the registration when no other script uses it. It registers nothing where
# the kernel runs them already: on arm64 itself, or where the machine has
# its own registration.
# Needs root. (TORMIK_BINFMT, TORMIK_EMULATION_LOCKS and TORMIK_QEMU_ENTRY
# put the kernel's folder, the locks and Debian's entry elsewhere, for the
# test of this file.)

# Registering and removing take turns through one lock; every script that
# uses the registration holds another one shared, and the last to leave
# finds it free.
tormik_binfmt=${TORMIK_BINFMT:-/proc/sys/fs/binfmt_misc}
tormik_emulation_turns=${TORMIK_EMULATION_LOCKS:-/run}/tormik-emulation.turns
tormik_emulation_users=${TORMIK_EMULATION_LOCKS:-/run}/tormik-emulation.users
tormik_emulation_entry=$tormik_binfmt/tormik-aarch64

# True where an arm64 executable starts here: a machine of its own
# architecture, or an enabled registration of an interpreter for it.
tormik_runs_arm64() {
  [ "$(uname -m)" = aarch64 ] && return 0
  local entry
  for entry in "$tormik_binfmt"/*; do
    [ -f "$entry" ] && grep -qx enabled "$entry" 2>/dev/null &&
      grep -q '^magic 7f454c460201010000000000000000000200b700$' "$entry" && return 0
  done
  return 1
}

tormik_emulate() {
  [ "$1" = arm64 ] || { echo "emulation: only arm64 is known, not $1" >&2; return 2; }
  [ "$(uname -m)" = aarch64 ] && return 0
  local turns status=0
  exec {turns}>>"$tormik_emulation_turns"
  flock -x "$turns"
  tormik_register_arm64 || status=$?
  if [ "$status" -eq 0 ]; then
    exec {tormik_emulation_fd}>>"$tormik_emulation_users"
    flock -s "$tormik_emulation_fd"
  fi
  exec {turns}>&-
  return "$status"
}

tormik_register_arm64() {
  tormik_runs_arm64 && return 0
  [ -e "$tormik_binfmt/register" ] ||
    mount -t binfmt_misc binfmt_misc "$tormik_binfmt" ||
    { echo "emulation: the kernel has no binfmt_misc" >&2; return 1; }
  # Debian's own entry for arm64, under a name of ours: its F flag opens the
  # interpreter now, so that it runs in every root without a copy.
  local conf=${TORMIK_QEMU_ENTRY:-/usr/lib/binfmt.d/qemu-aarch64.conf}
  [ -f "$conf" ] || { echo "emulation: no $conf (qemu-user-static)" >&2; return 1; }
  sed 's/^:qemu-aarch64:/:tormik-aarch64:/' "$conf" >"$tormik_binfmt/register"
}

tormik_end_emulation() {
  [ -n "${tormik_emulation_fd:-}" ] || return 0
  local turns
  exec {turns}>>"$tormik_emulation_turns"
  flock -x "$turns"
  if flock -x -n "$tormik_emulation_fd" && [ -e "$tormik_emulation_entry" ]; then
    echo -1 >"$tormik_emulation_entry"
  fi
  exec {tormik_emulation_fd}>&- {turns}>&-
  unset tormik_emulation_fd
}
