#!/usr/bin/env bash
# scripts/apt-archive.sh on apt folders written here: each case's files, the
# release the machine runs, and the archive and security archive expected.
#   check_apt_archive.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME RELEASE ARCHIVE SECURITY: the folder $work/NAME, made first.
expect() {
  local name=$1 release=$2 archive=$3 security=$4 answer
  answer=$("$source_dir/scripts/apt-archive.sh" "$work/$name" "$release" 2>&1)
  if [ "$answer" != "$(printf '%s\n%s' "$archive" "$security")" ]; then
    echo "FAIL: $name: expected '$archive' and '$security', got: $answer" >&2
    failures=$((failures + 1))
  fi
}
folder() { mkdir -p "$work/$1/sources.list.d"; }

# One-line sources with options, a source line before them of deb-src only,
# and another release's source first.
folder one-line
cat > "$work/one-line/sources.list" <<'LIST'
# deb file:/srv/commented/debian bookworm main
deb-src file:/srv/sources/debian bookworm main
deb file:/srv/other-release/debian bullseye main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/archive/debian/ bookworm main contrib
deb file:/srv/security/debian-security bookworm-security main
LIST
expect one-line bookworm file:/srv/archive/debian file:/srv/security/debian-security

# deb822: a disabled stanza, a deb-src stanza, two URIs and suites in one
# stanza, comments; a file of another kind beside it is not read.
folder deb822
cat > "$work/deb822/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: file:/srv/disabled/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: file:/srv/sources/debian
Suites: bookworm

# the mirror
Types: deb
URIs: file:/srv/archive/debian file:/srv/second/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: file:/srv/security/debian-security
Suites: bookworm-security
Components: main
SOURCES
printf 'deb file:/srv/not-read/debian bookworm main\n' > "$work/deb822/sources.list.d/old.list.disabled"
expect deb822 bookworm file:/srv/archive/debian file:/srv/security/debian-security

# A release named by its class, and no security archive.
folder by-class
printf 'deb file:/srv/archive/debian stable main\n' > "$work/by-class/sources.list"
expect by-class trixie file:/srv/archive/debian ""

# Nothing to read: two empty lines.
folder none
expect none trixie "" ""

[ "$failures" -eq 0 ]
