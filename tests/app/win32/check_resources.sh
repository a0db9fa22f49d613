#!/usr/bin/env bash
# check_resources.sh EXE: reads the application icon, the version resource
# and the manifest back out of a built Windows executable.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_resources: $*" >&2; exit 1; }

wrestool -x -t 14 "$exe" > "$work/icon.ico" || fail "no icon group"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "icon sizes are '$sizes'"

# String values are UTF-16; the fixed part holds 1.0.0.0 as 0x00010000 0x00000000.
wrestool -x --raw -t 16 "$exe" | tr -d '\0' > "$work/version"
for value in "FileVersion1.0.0.0" "ProductVersion1.0.0.0"; do
  grep -aq "$value" "$work/version" || fail "version resource lacks $value"
done
wrestool -x --raw -t 16 "$exe" | od -An -tx1 -v | tr -d ' \n' \
  | grep -q 'bd04effe0000010000000100000000000000010000000000' \
  || fail "fixed file and product version are not 1.0.0.0"

wrestool -x --raw -t 24 "$exe" > "$work/manifest"
for needle in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
              'level="asInvoker" uiAccess="false"' '>true</dpiAware>' '>system</dpiAwareness>'; do
  tr -s ' \n' ' ' < "$work/manifest" | grep -qF "$needle" || fail "manifest lacks $needle"
done
echo "check_resources: icon ($sizes), version 1.0.0.0 and manifest in $exe"
