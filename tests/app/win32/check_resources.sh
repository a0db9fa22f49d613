#!/usr/bin/env bash
# check_resources.sh EXE VERSION LANGUAGE DESCRIPTION COPYRIGHT [window]
# Reads the application icon, the version resource and the manifest back out
# of a built Windows executable: the version (strings and fixed part), the
# version block's language, its description and copyright as UTF-16, and a
# manifest that keeps Windows from applying compatibility shims; "window"
# also asks for the window's common controls 6 and its DPI awareness.
set -euo pipefail
exe=$1 version=$2 language=$3 description=$4 copyright=$5 kind=${6:-console}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_resources: $(basename "$exe"): $*" >&2; exit 1; }

wrestool -x -t 14 "$exe" > "$work/icon.ico" || fail "no icon group"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "icon sizes are '$sizes'"

# The resource's bytes as "hh hh ...", and a text as the UTF-16LE bytes of
# the same form, so that a value is found only where its every character is.
wrestool -x --raw -t 16 "$exe" > "$work/version"
[ -s "$work/version" ] || fail "no version resource"
od -An -tx1 -v "$work/version" | tr -s ' \n' ' ' > "$work/version.hex"
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# A string entry: its key, the key's terminating NUL, the padding to 32 bits
# and the value with its NUL.
has_value() {
  grep -Eq "$(utf16 "$1") 00 00( 00 00)? $(utf16 "$2") 00 00 " "$work/version.hex"
}
for entry in "FileVersion=$version" "ProductVersion=$version" "ProductName=Project_Tormik" \
             "FileDescription=$description" "LegalCopyright=$copyright" \
             "OriginalFilename=$(basename "$exe")"; do
  has_value "${entry%%=*}" "${entry#*=}" || fail "version resource lacks ${entry%%=*} '${entry#*=}'"
done
# The string block is named after the language and code page 1200 (UTF-16),
# and the translation names the same pair.
grep -q "$(utf16 "${language}04B0") 00 00 " "$work/version.hex" \
  || fail "no string block for language $language and UTF-16"
lang_le=$(printf '%s' "$language" | sed 's/\(..\)\(..\)/\2 \1/' | tr 'A-F' 'a-f')
grep -Eq "$(utf16 Translation) 00 00( 00 00)? $lang_le b0 04 " "$work/version.hex" \
  || fail "the translation is not $language, 1200"

# The fixed part after its signature FEEF04BD and structure version 1.0:
# file and product version, each as the two 32-bit words of its four numbers.
IFS=. read -r major minor patch tweak <<< "$version"
word() { printf '%02x %02x %02x %02x' $(($2 & 255)) $(($2 >> 8)) $(($1 & 255)) $(($1 >> 8)); }
fixed="$(word "$major" "$minor") $(word "$patch" "$tweak")"
grep -q "bd 04 ef fe 00 00 01 00 $fixed $fixed " "$work/version.hex" \
  || fail "fixed file and product version are not $version"

wrestool -x --raw -t 24 "$exe" > "$work/manifest"
needles=("name=\"$(basename "$exe" .exe)\" version=\"$version\""
         'level="asInvoker" uiAccess="false"')
# Vista, 7, 8, 8.1, and 10 and 11 (which share one).
for id in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
          4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
          8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  needles+=("<supportedOS Id=\"{$id}\"/>")
done
if [ "$kind" = window ]; then
  needles+=('name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
            '>true</dpiAware>' '>system</dpiAwareness>')
fi
tr -s ' \n' ' ' < "$work/manifest" > "$work/manifest.flat"
for needle in "${needles[@]}"; do
  grep -qF "$needle" "$work/manifest.flat" || fail "manifest lacks $needle"
done
if [ "$kind" != window ]; then
  # A console program draws no window: nothing of the window's own.
  ! grep -qE 'Common-Controls|dpiAware' "$work/manifest.flat" || fail "manifest has the window's parts"
fi
echo "check_resources: $(basename "$exe"): icon ($sizes), version $version ($language), '$description', '$copyright', manifest ($kind)"
