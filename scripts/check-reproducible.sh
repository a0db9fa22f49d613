#!/usr/bin/env bash
# Builds the last commit twice, in two folders of different names and
# depths, side by side, the second in another time zone, and compares what
# a release publishes: both Linux programs, the .deb, both Windows programs
# and the zip. Only the programs and the packages are built, without the
# tests. A file that differs is named, and diffoscope, where installed,
# shows why.
#   scripts/check-reproducible.sh [COMMIT]   (default: HEAD)
# With --arm64 first, the arm64 cross-build's two programs and its .deb are
# built and compared too (scripts/setup.sh cross-arm64 installs what it
# needs); --compare then takes the arm64 build folder last.
# CI has built the commit already, with its tests, in this checkout; it
# builds it only once more, beside its other builds, and compares that
# with its own (the tests and benchmarks built there change nothing that
# is published, and the comparison would show it if they did):
#   scripts/check-reproducible.sh --build DIR              the second build, into DIR
#   scripts/check-reproducible.sh --compare DIR BUILD WINDOWS_BUILD [ARM64_BUILD]
#                                 that build against this checkout's
#                                 build folders, made at the same commit
#                                 with nothing uncommitted
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022  # Debian's: the .deb records its members' modes as cpack makes them

usage() {
  echo "usage: scripts/check-reproducible.sh [--arm64] [COMMIT] | --build DIR | --compare DIR BUILD WINDOWS_BUILD [ARM64_BUILD]" >&2
  exit 2
}
arm64=no
if [ "${1:-}" = --arm64 ]; then
  arm64=yes
  shift
fi

# The programs and the packages of one build of the commit, in SOURCE,
# gathered into SOURCE.published.
build() {
  local source=$1 commit=$2
  git clone -q --no-checkout "$PWD" "$source"
  git -C "$source" checkout -q --detach "$commit"
  (
    cd "$source"
    cmake --preset linux -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset linux >/dev/null
    cmake --preset windows -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset windows >/dev/null
    if [ "$arm64" = yes ]; then
      cmake --preset linux-arm64 -DBUILD_TESTING=OFF >/dev/null
      cmake --build --preset linux-arm64 >/dev/null
    fi
  )
  gather "$source/build" "$source/build-windows" "$source.published" "$source/build-arm64"
}

# What a release publishes from the build folders of one build, into OUT:
# the four programs (six with arm64's), and the packages cpack makes of them
# in a scratch folder of its own, so that the build folders are left as
# they are.
gather() {
  local linux=$1 windows=$2 out=$3 arm64_build=${4:-}
  mkdir -p "$out/scratch"
  cp "$linux/app/Project_Tormik" "$linux/cli/tormik-eeprom" \
     "$windows/app/Project_Tormik.exe" "$windows/cli/tormik-eeprom.exe" "$out/"
  cpack --config "$linux/CPackConfig.cmake" -G DEB -B "$out/scratch" >/dev/null
  cpack --config "$windows/CPackConfig.cmake" -B "$out/scratch" >/dev/null
  if [ "$arm64" = yes ]; then
    cp "$arm64_build/app/Project_Tormik" "$out/Project_Tormik.arm64"
    cp "$arm64_build/cli/tormik-eeprom" "$out/tormik-eeprom.arm64"
    cpack --config "$arm64_build/CPackConfig.cmake" -G DEB -B "$out/scratch" >/dev/null
  fi
  mv "$out"/scratch/*.deb "$out"/scratch/*.zip "$out/"
  rm -rf "$out/scratch"
}

# One build into a log of its own, shown if it fails. The build runs as a
# job of its own: called as the left side of ||, its commands would go on
# after one failed.
logged_build() {
  local source=$1 commit=$2 log=$3 status=0
  build "$source" "$commit" >"$log" 2>&1 &
  wait $! || status=$?
  [ "$status" -eq 0 ] && return
  echo "check-reproducible: the build in $source failed:" >&2
  cat "$log" >&2
  return 1
}

# The second build: another time zone, a deeper folder of another name.
second_build() {
  local dir=$1 commit=$2
  TZ=Pacific/Kiritimati logged_build "$dir/second-build/of/the/same/commit" "$commit" "$dir/second.log"
  echo "$commit" >"$dir/commit"
}

compare() {
  local first=$1 second=$2 file same=0 differing=0
  [ "$(ls "$first")" = "$(ls "$second")" ] || { echo "check-reproducible: the builds made other files" >&2; exit 1; }
  for file in $(ls "$first"); do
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
  echo "reproducible: $same passed, $differing failed"
  [ "$differing" -eq 0 ]
}

start=$SECONDS
case ${1:-} in
  --build)
    [ $# -eq 2 ] || usage
    source scripts/jobs.sh
    mkdir -p "$2"
    second_build "$2" "$(git rev-parse HEAD)"
    echo "check-reproducible: built $(cat "$2/commit") in $((SECONDS - start)) s"
    ;;
  --compare)
    folders=4
    [ "$arm64" = no ] || folders=5
    [ $# -eq "$folders" ] || usage
    commit=$(cat "$2/commit")
    [ "$commit" = "$(git rev-parse HEAD)" ] && [ -z "$(git status --porcelain --untracked-files=no)" ] ||
      { echo "check-reproducible: $3 and $4 are not of $commit alone" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    gather "$3" "$4" "$work/first" "${5:-}"
    compare "$work/first" "$2/second-build/of/the/same/commit.published"
    ;;
  -*) usage ;;
  *)
    [ $# -le 1 ] || usage
    if [ "$arm64" = yes ]; then scripts/setup.sh cross-arm64; else scripts/setup.sh; fi
    source scripts/jobs.sh
    commit=$(git rev-parse "${1:-HEAD}")
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    echo "check-reproducible: building $commit in $work/a/tormik and again in $work/second-build/of/the/same/commit"
    logged_build "$work/a/tormik" "$commit" "$work/first.log" &
    first_build=$!
    second_build "$work" "$commit" &
    second=$!
    built=yes
    wait "$first_build" || built=no
    wait "$second" || built=no
    [ $built = yes ]
    echo "check-reproducible: two builds in $((SECONDS - start)) s"
    compare "$work/a/tormik.published" "$work/second-build/of/the/same/commit.published"
    ;;
esac
