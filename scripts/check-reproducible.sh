#!/usr/bin/env bash
# Builds the last commit twice, in two folders of different names and
# depths, side by side, the second in another time zone, and
# compares what a release publishes: both Linux
# programs, the .deb, both Windows programs and the zip. Only the programs
# and the packages are built, without the tests. A file that differs is
# named, and diffoscope, where installed, shows why.
#   scripts/check-reproducible.sh [COMMIT]   (default: HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/jobs.sh
commit=$(git rev-parse "${1:-HEAD}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's umask: the .deb records its members' modes as cpack makes them.
umask 022

# The programs and the packages of one build of the commit, in SOURCE.
build() {
  local source=$1
  git clone -q --no-checkout "$PWD" "$source"
  git -C "$source" checkout -q --detach "$commit"
  (
    cd "$source"
    cmake --preset linux -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset linux >/dev/null
    (cd build && cpack -G DEB >/dev/null)
    cmake --preset windows -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset windows >/dev/null
    (cd build-windows && cpack >/dev/null)
  )
}

published() {
  (cd "$1" && ls build/app/Project_Tormik build/cli/tormik-eeprom build/*.deb \
                 build-windows/app/Project_Tormik.exe build-windows/cli/tormik-eeprom.exe \
                 build-windows/*.zip)
}

# One build into a log of its own, shown if it fails. The build runs as a
# job of its own: called as the left side of ||, its commands would go on
# after one failed.
logged_build() {
  local source=$1 log=$2 status=0
  build "$source" >"$log" 2>&1 &
  wait $! || status=$?
  [ "$status" -eq 0 ] && return
  echo "check-reproducible: the build in $source failed:" >&2
  cat "$log" >&2
  return 1
}

start=$SECONDS
first=$work/a/tormik
second=$work/second-build/of/the/same/commit
echo "check-reproducible: building $commit in $first and again in $second"
logged_build "$first" "$work/first.log" &
first_build=$!
TZ=Pacific/Kiritimati logged_build "$second" "$work/second.log" &
second_build=$!
built=yes
wait "$first_build" || built=no
wait "$second_build" || built=no
[ $built = yes ]

files=$(published "$first")
[ "$files" = "$(published "$second")" ] || { echo "check-reproducible: the builds made other files" >&2; exit 1; }
same=0 differing=0
for file in $files; do
  if cmp -s "$first/$file" "$second/$file"; then
    echo "check-reproducible: same: $file ($(stat -c %s "$first/$file") bytes)"
    same=$((same + 1))
  else
    echo "check-reproducible: DIFFERS: $file" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --no-progress "$first/$file" "$second/$file" 2>&1 | head -n 200 >&2 || true
    fi
    differing=$((differing + 1))
  fi
done
echo "check-reproducible: two builds in $((SECONDS - start)) s"
echo "reproducible: $same passed, $differing failed"
[ "$differing" -eq 0 ]
