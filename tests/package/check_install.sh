#!/usr/bin/env bash
# check_install.sh BUILD_DIR|DEB
# Installs the .deb built in BUILD_DIR, or the package DEB, into this system
# with apt, as a user would, runs both installed programs, and removes the
# package again. It changes the system, so scripts/test-on-debian.sh runs it
# in its throwaway root only, after ./test.sh.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

! dpkg-query -W tormik >/dev/null 2>&1 || fail "tormik is installed already; this would replace it"
if [ -d "$1" ]; then
  cpack --config "$(realpath "$1")/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
  deb=$(ls "$work"/out/*.deb)
else
  deb=$(realpath "$1")
fi

# apt resolves the Depends that the dependency scan gave against this
# release's own packages.
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "the package does not install"; }
cd "$work"
printed=$(/usr/bin/tormik-eeprom --print 0 50 100)
[ "$printed" = "7F 7F 7F 00 80 FF 7F 7F 7F" ] || fail "installed command printed: $printed"
# The window runs until it is stopped: 124 is timeout's own exit.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/Project_Tormik 2>"$work/window.err" || status=$?
[ "$status" -eq 124 ] || fail "installed window ended with $status: $(cat "$work/window.err")"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tormik >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "the package does not remove"; }
for path in /usr/bin/Project_Tormik /usr/bin/tormik-eeprom /usr/share/doc/tormik; do
  [ ! -e "$path" ] || fail "$path is left after the removal"
done
echo "the package installs, runs and removes: $(basename "$deb")"
