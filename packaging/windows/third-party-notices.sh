#!/usr/bin/env bash
# third-party-notices.sh OUTPUT BUILD_DIR OBJDUMP MAP...
# Writes the notices of the libraries that the linker put into the Windows
# programs, as their linker maps list them, with CRLF line ends for
# Notepad, and beside OUTPUT the licence texts the notices point to. Each
# notice is taken from the copyright file of the Debian package the library
# came from, and only the parts of it that cover what was linked; a linked
# file of no known library or source stops the build, so that nothing is
# shipped without its notice. OBJDUMP reads the Windows objects.
set -euo pipefail
shopt -s inherit_errexit
export LC_ALL=C
output=$1 build_dir=$(realpath "$2") objdump=$3
shift 3
folder=$(dirname "$output")
fail() { echo "third-party-notices: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The toolchain's files a map names as linked, one a line: an archive and
# the member taken from it, or an object loaded whole. Not the project's own
# (named relative to the build folder, or in it), nor the link-time
# optimiser's temporary objects.
linked_members() {
  awk '/^Archive member included/ { members = 1; next }
       /^(Discarded input sections|Allocating common symbols|Memory Configuration)/ { members = 0 }
       members && /^\// { sub(/\).*$/, ""); sub(/\(/, " "); print }
       $1 == "LOAD" && $2 ~ /^\/.*\.o$/ && $2 !~ /\.ltrans[0-9]*\.ltrans\.o$/ { print $2 }' "$@" |
    sort -u >"$scratch/named"
  # Each file by its real name, in one call for them all.
  cut -d' ' -f1 "$scratch/named" | sort -u >"$scratch/named-files"
  xargs -r realpath -e <"$scratch/named-files" | paste -d' ' "$scratch/named-files" - >"$scratch/real-names"
  awk -v own="$build_dir/" 'NR == FNR { real[$1] = $2; next }
    index(real[$1], own) != 1 { $1 = real[$1]; print }' "$scratch/real-names" "$scratch/named" | sort -u
}

# The source files, named as in the library's source tree, whose code the
# object $1 holds: the one it was compiled from and the headers of that tree
# its debugging lines name. The installed headers it was compiled with are
# not told apart from the rest of the toolchain's, nor are they needed: what
# they put into an object is the library's.
sources_of() {
  "$objdump" --dwarf=rawline "$1" | awk '
    /The Directory Table/ { table = "dir"; split("", dir); next }
    /The File Name Table/ { table = "file"; next }
    /Line Number Statements|^ *$/ { table = "" }
    table == "dir" && $1 ~ /^[0-9]+$/ { d = $NF; if (d ~ /^\.\//) dir[$1] = substr(d, 3) }
    table == "file" && $1 ~ /^[0-9]+$/ && ($2 in dir) { print dir[$2] "/" $NF }' | sort -u
}

# The members of archive $1, each with what it holds: lines for debugging
# ("lines"), a DLL's import ("import") or neither ("none").
member_kinds() {
  "$objdump" -h "$1" | awk '
    function kind() { return lines ? "lines" : import ? "import" : "none" }
    / file format / { if (member != "") print member, kind(); member = $1; sub(/:$/, "", member); lines = import = 0 }
    $2 == ".debug_line" { lines = 1 }
    $2 ~ /^\.idata\$/ { import = 1 }
    END { if (member != "") print member, kind() }'
}

# The sources of every linked object of the library whose files the file
# $1 names as linked_members gives them. An import library's member holds
# only a DLL's name and its functions' names, made from a .def file of the
# package's default paragraph: it is named by its archive alone.
linked_sources() {
  local file members kinds with_lines member sources
  for file in $(cut -d' ' -f1 "$1" | sort -u); do
    members=$(awk -v file="$file" '$1 == file && NF > 1 { print $2 }' "$1")
    if [ -z "$members" ]; then
      sources=$(sources_of "$file")
      [ -n "$sources" ] || fail "no source is known for $file"
      printf '%s\n' "$sources"
      continue
    fi
    # Of members of one name, the first: the one the linker takes.
    kinds=$(member_kinds "$file" | awk 'NR == FNR { wanted[$1] = 1; next }
                                        ($1 in wanted) && !seen[$1]++' <(printf '%s\n' "$members") -)
    while read -r member kind; do
      [ "$kind" != none ] || fail "no source is known for $file($member)"
    done <<<"$kinds"
    if grep -q ' import$' <<<"$kinds"; then basename "$file"; fi
    with_lines=$(awk '$2 == "lines" { print $1 }' <<<"$kinds")
    [ -n "$with_lines" ] || continue
    rm -rf "$scratch/objects" && mkdir "$scratch/objects"
    (cd "$scratch/objects" && ar xN 1 "$file" $with_lines)
    for member in "$scratch"/objects/*; do
      sources=$(sources_of "$member")
      [ -n "$sources" ] || fail "no source is known for $file($(basename "$member"))"
      printf '%s\n' "$sources"
    done
  done | sort -u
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

# A machine-readable copyright file's paragraphs that cover the sources
# listed in the file $2, each source by the last paragraph whose pattern
# matches it (as the format rules), with the standalone licence paragraphs
# they name but do not spell out.
dep5_notice() {
  awk 'BEGIN { RS = ""; FS = "\n" }
    FNR == 1 { pass++ }
    function glob_regex(glob,   regex, i, c) {
      regex = "^"
      for (i = 1; i <= length(glob); i++) {
        c = substr(glob, i, 1)
        if (c == "*") regex = regex ".*"
        else if (c == "?") regex = regex "."
        else if (c ~ /[A-Za-z0-9_\/-]/) regex = regex c
        else regex = regex "[" c "]"
      }
      return regex "$"
    }
    pass == 1 && /^Files:/ {
      files = $0; sub(/\n[A-Z][A-Za-z-]*:.*/, "", files); sub(/^Files:/, "", files)
      n = split(files, glob, /[ \t\n]+/)
      for (i = 1; i <= n; i++) if (glob[i] != "") patterns[FNR] = patterns[FNR] " " glob_regex(glob[i])
    }
    pass == 2 {
      for (s = 1; s <= NF; s++) {
        covering = 0
        for (k in patterns) {
          m = split(patterns[k], regex, " ")
          for (i = 1; i <= m; i++) if ($s ~ regex[i] && k + 0 > covering) covering = k + 0
        }
        if (!covering) { print "no paragraph covers " $s > "/dev/stderr"; failed = 1; exit 1 }
        wanted[covering] = 1
      }
    }
    pass == 3 && (FNR in wanted) {
      print $0 "\n"
      licence = $0; sub(/^.*\nLicense: */, "", licence)
      inline = licence ~ /\n /; sub(/\n.*/, "", licence)
      if (!inline) { m = split(licence, names, / (and|or) /); for (i = 1; i <= m; i++) named[names[i]] = 1 }
    }
    pass == 3 && /^License:/ { name = $1; sub(/^License: */, "", name); order[++count] = name; text[name] = $0 }
    END {
      if (failed) exit 1
      for (i = 1; i <= count; i++) if (order[i] in named) print text[order[i]] "\n"
    }' "$1" "$2" "$1"
}

# The licence texts that notices point to, by the name they have beside
# the notices, and where a Debian system keeps them.
declare -A shipped_texts=([GPL-3.txt]=/usr/share/common-licenses/GPL-3)

# The part of GCC's run-time libraries a file is of, as GCC's copyright
# file names them.
gcc_part_of() {
  case $1 in
    libstdc++.a | libsupc++.a) echo libstdc++-v3 ;;
    libssp.a | libssp_nonshared.a) echo libssp ;;
    *) echo libgcc ;;
  esac
}

# GCC's statement of copyright, the run-time libraries among PARTS of those
# it names (with the configuration files that libgcc is built with), and
# the exception that lets them be linked into any program. The licence's
# text is beside the notices, where the statement points, in place of the
# Debian system's copy it names.
gcc_notice() {
  awk -v parts=" $2 " '
    /^GCC is Copyright/ { on = 1 }
    on && /^On Debian GNU\/Linux systems, the complete text/ {
      print "The complete text of the GNU General Public License, version 3, is in"
      print "GPL-3.txt beside this file."
      skip = 1
    }
    /^The libbacktrace library/ { on = 0 }
    /^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 }
    skip { if ($0 == "") skip = 0; else next }
    on && /^ - / {
      part = $2; sub(/[^A-Za-z0-9+-].*$/, "", part)
      if (part == "Various") part = "libgcc"
      item = index(parts, " " part " ") > 0
    }
    on && /^ - / || on && item && /^   / { if (item) print; next }
    { item = 0 }
    on { print }
    on && /^requirements of the license of GCC\.$/ { exit }' "$1"
}

notice_of() {
  local copyright=$1 library=$2
  case $library in
    gcc)
      local parts
      parts=$(for file in ${files_of[gcc]}; do gcc_part_of "$file"; done | sort -u | paste -sd ' ')
      gcc_notice "$copyright" "$parts" ;;
    *)
      linked_sources "$scratch/$library.members" >"$scratch/$library.sources"
      dep5_notice "$copyright" "$scratch/$library.sources" ;;
  esac
}

declare -A title=([mingw-w64]="mingw-w64's run-time library"
                  [winpthreads]="winpthreads, mingw-w64's POSIX threads"
                  [gcc]="GCC's run-time libraries, under the GCC Runtime Library Exception")
declare -A files_of packages_of
linked_members "$@" >"$scratch/members"
[ -s "$scratch/members" ] || fail "the linker maps name no library"
cut -d' ' -f1 "$scratch/members" | sort -u >"$scratch/files"
# The package of each file, in one call for them all: "package[, package]: file".
dpkg-query -S $(cat "$scratch/files") 2>/dev/null >"$scratch/packages" || true
while read -r file; do
  package=$(awk -v file="$file" '{ path = $0; sub(/^[^:]*: /, "", path) }
                                 path == file { sub(/[,:].*/, ""); print; exit }' "$scratch/packages")
  [ -n "$package" ] || fail "$file belongs to no Debian package"
  library=$(library_of "$file" "$package")
  [ "$library" != unknown ] || fail "no notice is known for $file (package $package)"
  files_of[$library]+=" $(basename "$file")"
  packages_of[$library]+=" $package"
  awk -v file="$file" '$1 == file' "$scratch/members" >>"$scratch/$library.members"
done <"$scratch/files"
words() { xargs -n1 <<<"$1" | sort -u | paste -sd ' '; }

{
  echo "Notices of the libraries linked into Project_Tormik.exe and tormik-eeprom.exe"
  echo
  echo "Parts of the following libraries were linked into the programs when they"
  echo "were built. The notice of each follows as the copyright file of the Debian"
  echo "package it came from gives it, with only the parts that cover what was"
  echo "linked. Where it names a licence's text by its place on a Debian system,"
  echo "the text is beside this file instead, under the name it gives."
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
} | sed 's/[ \t]*$//; s/$/\r/' >"$output.new"
# A place that only a Debian system has would leave a reader without the text.
if grep -n '/usr/share/' "$output.new" >&2; then
  fail "the notices point to a text on this system, not to one beside them"
fi
for name in "${!shipped_texts[@]}"; do
  sed 's/$/\r/' "${shipped_texts[$name]}" >"$folder/$name"
done
mv "$output.new" "$output"
