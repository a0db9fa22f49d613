#!/usr/bin/env bash
# check_package.sh BUILD_DIR SOURCE_DIR
# Builds the .deb with CPack, checks its control data and file list, unpacks
# it into a scratch root and runs the command from there.
set -euo pipefail
build_dir=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$(ls "$work"/out/*.deb)

[ "$(dpkg-deb -f "$deb" Package)" = tormik ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.0 ] || fail "version $(dpkg-deb -f "$deb" Version)"
# The architecture the programs were built for, a cross-build's too.
arch=$(dpkg-deb -f "$deb" Architecture)
built_for=$(file -b "$build_dir/app/Project_Tormik")
case $arch in
  amd64) [[ $built_for == *x86-64* ]] ;;
  arm64) [[ $built_for == *"ARM aarch64"* ]] ;;
  *) false ;;
esac || fail "the package is for $arch, its program: $built_for"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The dependency scan names the libraries' packages as this release has them
# (libqt6core6t64 on Debian 13, libqt6core6 on Debian 12): each is installed,
# for the package's architecture.
for package in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends"); do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$package:$arch" 2>/dev/null)" = installed ] \
    || fail "Depends names $package, which is not installed here: $depends"
done
# Qt's own Russian texts: the fields' context menu.
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] \
  || fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)'"

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/Project_Tormik ./usr/bin/tormik-eeprom \
            ./usr/share/applications/org.example.tormik.desktop \
            ./usr/share/icons/hicolor/scalable/apps/org.example.tormik.svg \
            ./usr/share/metainfo/org.example.tormik.metainfo.xml \
            ./usr/share/man/man1/tormik-eeprom.1.gz ./usr/share/man/man1/Project_Tormik.1.gz \
            ./usr/share/doc/tormik/copyright ./usr/share/doc/tormik/changelog.gz; do
  grep -qx "$path" <<<"$files" || fail "missing $path"
done
for size in 16 24 32 48 64 128 256; do
  png=./usr/share/icons/hicolor/${size}x${size}/apps/org.example.tormik.png
  grep -qx "$png" <<<"$files" || fail "missing $png"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/Project_Tormik" ] || fail "Project_Tormik not executable"
for size in 16 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.tormik.png
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size-pixel PNG"
done
printed=$(cd "$work" && "$root/usr/bin/tormik-eeprom" --print 0 50 100)
[ "$printed" = "7F 7F 7F 00 80 FF 7F 7F 7F" ] || fail "installed command printed: $printed"
cmp -s "$work/generated_eeprom.bin" <(printf '\x7f\x7f\x7f\x00\x80\xff\x7f\x7f\x7f') \
  || fail "installed command wrote other bytes"
desktop-file-validate "$root/usr/share/applications/org.example.tormik.desktop"

# Both installed programs carry Debian's hardening: every check that
# hardening-check makes answers yes or, where nothing in the program is
# protectable, unknown. Control-flow protection is left out: the C library's
# start files of Debian 12 and 13 carry no CET marks, so no program linked
# against them has them (Debian's own /usr/bin/ls has none either), though
# Debian 13's dpkg-buildflags compiles with -fcf-protection. Branch
# protection (BTI and PAC) is arm64's, which Debian 13's hardening-check
# asks of every architecture.
skipped=(--nocfprotection)
# (Its help read whole: grep -q would end the pipe early, and pipefail fail it.)
options=$(hardening-check --help 2>&1 || true)
if [ "$arch" != arm64 ] && grep -q -- --nobranchprotection <<<"$options"; then
  skipped+=(--nobranchprotection)
fi
for program in Project_Tormik tormik-eeprom; do
  hardening-check "${skipped[@]}" "$root/usr/bin/$program" \
    || fail "$program lacks hardening"
done

# The manual pages render without a warning and say what they must.
for page in tormik-eeprom Project_Tormik; do
  rendered=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>"$work/man.err")
  [ ! -s "$work/man.err" ] || fail "man -l $page: $(cat "$work/man.err")"
  grep -q "^NAME" <<<"$rendered" || fail "$page.1 has no NAME section"
done
eeprom_page=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/tormik-eeprom.1.gz")
for text in "--read FILE" "avrdude -c usbasp -p t13 -U eeprom:r:-:r | tormik-eeprom --read -" \
            "-f, --force" "EXIT STATUS"; do
  grep -qF -- "$text" <<<"$eeprom_page" || fail "tormik-eeprom.1 lacks: $text"
done
for status in 0 1 2 3 4; do
  grep -qx " *$status" <<<"$eeprom_page" || fail "tormik-eeprom.1 lacks exit status $status"
done
grep -q "generated_eeprom.bin" <(MANWIDTH=200 man -l "$root/usr/share/man/man1/Project_Tormik.1.gz") \
  || fail "Project_Tormik.1 does not say where the file goes"

# The copyright file is in the machine-readable format, under the MIT
# licence, its terms those of LICENSE.
copyright=$root/usr/share/doc/tormik/copyright
head -n 1 "$copyright" \
  | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "copyright is not machine-readable"
grep -qx 'Copyright: 2026 Tormik maintainers' "$copyright" || fail "copyright's holder or year"
[ "$(grep -c '^License: Expat$' "$copyright")" = 2 ] || fail "copyright is not Expat throughout"
terms() { sed -n '/^ *Permission is hereby granted/,$p' "$1" | sed 's/^ //; s/^\.$//'; }
cmp -s <(terms "$copyright") <(terms "$source_dir/LICENSE") || fail "copyright's terms are not LICENSE's"
zcat "$root/usr/share/doc/tormik/changelog.gz" | head -n 1 | grep -q "^tormik (1.0.0.0) " \
  || fail "changelog does not start with this version"

# One release date: the metainfo's, the changelog's and the manual pages'.
released=$(sed -n 's/.*<release version="1.0.0.0" date="\([0-9-]*\)".*/\1/p' \
             "$root/usr/share/metainfo/org.example.tormik.metainfo.xml")
[ -n "$released" ] || fail "the metainfo gives no date for this release"
trailer=$(zcat "$root/usr/share/doc/tormik/changelog.gz" | sed -n '0,/^ -- /s/^ -- .*>  //p')
[ "$(date -u -d "$trailer" +%F)" = "$released" ] || fail "changelog's date $trailer is not $released"
for page in tormik-eeprom Project_Tormik; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH \"$page\" \"1\" \"$released\"" \
    || fail "$page.1 is not dated $released"
done

# Lintian, where installed: its errors fail, its warnings are only shown.
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.out" 2>&1 || true
  cat "$work/lintian.out"
  ! grep -q '^E: ' "$work/lintian.out" || fail "lintian found errors"
  ! grep -q ' hardening-' "$work/lintian.out" || fail "lintian found the programs unhardened"
fi
