#!/usr/bin/env bash
# Builds the .deb with CPack, checks its control data and file list, unpacks
# it into a scratch root and runs the command from there.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$(ls "$work"/out/*.deb)

[ "$(dpkg-deb -f "$deb" Package)" = tormik ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.0 ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/Project_Tormik ./usr/bin/tormik-eeprom \
            ./usr/share/applications/org.example.tormik.desktop \
            ./usr/share/icons/hicolor/scalable/apps/org.example.tormik.svg \
            ./usr/share/metainfo/org.example.tormik.metainfo.xml; do
  grep -qx "$path" <<<"$files" || fail "missing $path"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/Project_Tormik" ] || fail "Project_Tormik not executable"
printed=$(cd "$work" && "$root/usr/bin/tormik-eeprom" --print 0 50 100)
[ "$printed" = "7F 7F 7F 00 80 FF 7F 7F 7F" ] || fail "installed command printed: $printed"
cmp -s "$work/generated_eeprom.bin" <(printf '\x7f\x7f\x7f\x00\x80\xff\x7f\x7f\x7f') \
  || fail "installed command wrote other bytes"
desktop-file-validate "$root/usr/share/applications/org.example.tormik.desktop"
