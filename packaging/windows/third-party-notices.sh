#!/usr/bin/env bash
# third-party-notices.sh OUTPUT BUILD_DIR MAP...
# Writes the notices of the libraries that the linker put into the Windows
# programs, as their linker maps list them, with CRLF line ends for
# Notepad. Each text is taken from the copyright file of the Debian package
# the library came from; a linked file of no known library stops the build,
# so that nothing is shipped without its notice.
set -euo pipefail
export LC_ALL=C
output=$1 build_dir=$(realpath "$2")
shift 2
fail() { echo "third-party-notices: $*" >&2; exit 1; }

# The toolchain's files a map names as linked: the archives that members
# were taken from, and the objects loaded whole. Not the project's own
# (named relative to the build folder, or in it), nor the link-time
# optimiser's temporary objects.
linked_files() {
  awk '/^Archive member included/ { members = 1; next }
       /^(Discarded input sections|Allocating common symbols|Memory Configuration)/ { members = 0 }
       members && /^[^ \t]/ { sub(/\(.*$/, ""); print }
       $1 == "LOAD" && $2 ~ /\.o$/ { print $2 }' "$@" \
    | grep '^/' | grep -v '\.ltrans[0-9]*\.ltrans\.o$' | xargs -r realpath -e \
    | grep -v "^$build_dir/" | sort -u
}

# The library a file belongs to: GCC's runtime libraries by their names,
# the rest of mingw-w64's by their package.
library_of() {
  local file=$1 package=$2
  case $(basename "$file") in
    libstdc++.a | libsupc++.a | libgcc.a | libgcc_eh.a | crtbegin.o | crtend.o | libssp.a | libssp_nonshared.a)
      echo gcc ;;
    # libpthread.a is winpthreads under the name POSIX programs link.
    libwinpthread.a | libpthread.a) echo winpthreads ;;
    *) [ "$package" = mingw-w64-x86-64-dev ] && echo mingw-w64 || echo unknown ;;
  esac
}

# A machine-readable copyright file's paragraphs for the files whose
# pattern matches PATTERNS, with the standalone licence paragraphs they
# name but do not spell out.
dep5_notice() {
  awk -v patterns="$2" 'BEGIN { RS = ""; FS = "\n" }
    NR == FNR && /^Files:/ {
      files = $0; sub(/\n[A-Z][A-Za-z-]*:.*/, "", files); sub(/^Files:/, "", files)
      n = split(files, pattern, /[ \t\n]+/); wanted = 0
      for (i = 1; i <= n; i++) if (pattern[i] != "" && pattern[i] ~ patterns) wanted = 1
      if (!wanted) next
      print $0 "\n"
      licence = $0; sub(/^.*\nLicense: */, "", licence)
      inline = licence ~ /\n /; sub(/\n.*/, "", licence)
      if (!inline) { m = split(licence, names, / (and|or) /); for (i = 1; i <= m; i++) named[names[i]] = 1 }
      next
    }
    NR != FNR && /^License:/ {
      name = $1; sub(/^License: */, "", name)
      if (name in named) print $0 "\n"
    }' "$1" "$1"
}

# GCC's statement of copyright, the runtime libraries it names, and the
# exception that lets them be linked into any program.
gcc_notice() {
  awk '/^GCC is Copyright/ || /^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 }
       /^The libbacktrace library/ { on = 0; print "" }
       on { print }
       on && /^requirements of the license of GCC\.$/ { exit }' "$1"
}

notice_of() {
  local copyright=$1
  case $2 in
    gcc) gcc_notice "$copyright" ;;
    mingw-w64) dep5_notice "$copyright" '^(\*|mingw-w64-crt/.*)$' ;;
    winpthreads) dep5_notice "$copyright" '^mingw-w64-libraries/winpthreads/(\*|include/.*|src/.*)$' ;;
  esac
}

declare -A title=([mingw-w64]="mingw-w64's run-time library"
                  [winpthreads]="winpthreads, mingw-w64's POSIX threads"
                  [gcc]="GCC's run-time libraries, under the GCC Runtime Library Exception")
declare -A files_of packages_of
files=$(linked_files "$@")
[ -n "$files" ] || fail "the linker maps name no library"
for file in $files; do
  package=$(dpkg-query -S "$file" 2>/dev/null | head -n 1 | cut -d: -f1 | cut -d, -f1) \
    || fail "$file belongs to no Debian package"
  library=$(library_of "$file" "$package")
  [ "$library" != unknown ] || fail "no notice is known for $file (package $package)"
  files_of[$library]+=" $(basename "$file")"
  packages_of[$library]+=" $package"
done
words() { xargs -n1 <<<"$1" | sort -u | paste -sd ' '; }

{
  echo "Notices of the libraries linked into Project_Tormik.exe and tormik-eeprom.exe"
  echo
  echo "Parts of the following libraries were linked into the programs when they"
  echo "were built. The notice of each follows as the copyright file of the Debian"
  echo "package it came from gives it."
  for library in mingw-w64 winpthreads gcc; do
    [ -n "${files_of[$library]:-}" ] || continue
    packages=$(words "${packages_of[$library]}")
    # Packages of one source share its copyright file.
    copyright=/usr/share/doc/${packages%% *}/copyright
    text=$(notice_of "$copyright" "$library")
    [ -n "$text" ] || fail "$copyright has no notice of $library"
    echo
    echo "=============================================================================="
    echo "${title[$library]}"
    echo "Linked from: $(words "${files_of[$library]}")"
    echo "Debian packages: $packages"
    echo "=============================================================================="
    echo
    printf '%s\n' "$text"
  done
} | sed 's/[ \t]*$//; s/$/\r/' > "$output.new"
mv "$output.new" "$output"
