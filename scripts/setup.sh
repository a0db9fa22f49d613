#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those, so that a
# second run costs nothing.
#   scripts/setup.sh run    what building and running the two programs needs
#   scripts/setup.sh test   that, and what the tests need (the default)
#   scripts/setup.sh cross-arm64   that, and what the arm64 cross-build and
#                           its tests under qemu-user need (scripts/test-arm64.sh)
#   scripts/setup.sh --list run|test   only prints the list's packages
set -euo pipefail

run_packages=(
  cmake make g++ pkg-config      # the build
  qt6-base-dev                   # Qt 6 Widgets, with its platform plugins
  libxcb1-dev                    # the X library: the display is tried before Qt is loaded
  fonts-dejavu-core              # a sans font with Cyrillic for the window
  qt6-translations-l10n          # Qt's own texts in Russian (menus, buttons)
  scdoc gzip                     # the manual pages, made by the build
  dpkg-dev                       # dpkg-buildflags: Debian's hardening flags for the build
)
test_packages=(
  libgtest-dev                   # tests of the Qt-free layers
  srecord                        # tests: the image read by SRecord's srec_cat
  desktop-file-utils appstream   # tests: validation of the desktop files
  file                           # the .deb package's dependency scan
  devscripts                     # tests: hardening-check on the packaged programs
  # The sanitized build and the fuzzers: the release's default clang, and
  # the runtime of that clang's version (libclang-rt-N-dev through it).
  clang libclang-rt-dev
  clang-format                   # scripts/check-format.sh: the C++ files' layout
  strace                         # the benchmark of the save command's system calls
  libqt6svg6                     # tests: Qt's SVG plugins present, and left unloaded at start
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix  # the Windows cross-build
  binutils-mingw-w64-x86-64      # windres, and objdump for the imported DLLs
  googletest                     # GoogleTest's sources, built for Windows
  util-linux                     # flock, for making Wine's prefix once
  git                            # scripts/check-format.sh and check-reproducible.sh: the tracked files, a clean clone
  xvfb xauth                     # the Windows window's pixels, under Xvfb; the screen reader's test
  at-spi2-core dbus-daemon       # the screen reader's test: the accessibility bus on a private session bus
  orca python3-pyatspi           # the real reader's test: Orca itself, and the arrow's place read over AT-SPI
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng  # the real reader's test: Orca's speech, played to ALSA's null device
  xclip                          # the real reader's test: the clipboard a paste reads
  scrot xdotool                  # the Windows screenshot: found and grabbed; the real reader's test's keys
  openbox                        # the screenshot's and the descriptor test's window manager
  librsvg2-bin icoutils          # the Windows icon from the SVG; reading it back
  zip                            # the portable archive, its files in name order without owners
  man-db lintian                 # tests: the manual pages rendered, the .deb checked
  diffoscope-minimal             # scripts/check-reproducible.sh: why two builds differ
  debootstrap iproute2           # scripts/test-on-debian.sh: another release's root, its own loopback
)
# Wine runs the Windows programs only where the processor is theirs: on
# another machine they are built, not run.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  test_packages+=(
    wine wine64                  # the Windows tests
    fonts-wine                   # Wine's own Tahoma and Marlett, for every Wine prefix
  )
fi
# The arm64 build on another machine: Debian's cross compiler, the arm64
# libraries beside the machine's own (multiarch), qemu-user to run them.
cross_arm64_packages=(
  crossbuild-essential-arm64
  qt6-base-dev:arm64 libxcb1-dev:arm64 libgtest-dev:arm64 libqt6svg6:arm64
  pkgconf:arm64                  # aarch64-linux-gnu-pkg-config
  qemu-user-static               # the arm64 executables run here
)

list_only=false
if [ "${1:-}" = --list ]; then
  list_only=true
  shift
fi
case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  cross-arm64) packages=("${run_packages[@]}" "${test_packages[@]}" "${cross_arm64_packages[@]}") ;;
  *) echo "setup: usage: scripts/setup.sh [--list] [run|test|cross-arm64]" >&2; exit 2 ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

fail() {
  echo "setup: cannot install the missing packages: ${missing[*]}" >&2
  echo "setup: $1; install them with: apt-get install ${missing[*]}" >&2
  exit 1
}

# One query for all: dpkg reads its whole database each time it is asked,
# which on a busy machine takes a second or more. A package is known by its
# name where it is of this machine's architecture (or of all), and by its
# name and architecture always.
native=$(dpkg --print-architecture)
declare -A installed=()
while read -r package arch status; do
  [ "$status" = installed ] || continue
  installed[$package:$arch]=yes
  [ "$arch" != "$native" ] && [ "$arch" != all ] || installed[$package]=yes
done < <(dpkg-query -W -f='${Package} ${Architecture} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command -v apt-get >/dev/null || fail "apt-get is not available on this system"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  fail "this needs root, and sudo is not available"
fi

echo "setup: installing ${missing[*]}"
# Packages of another architecture need it added to dpkg's first.
for package in "${missing[@]}"; do
  [[ $package == *:* ]] || continue
  foreign=${package#*:}
  dpkg --print-foreign-architectures | grep -qx "$foreign" ||
    "${as_root[@]}" dpkg --add-architecture "$foreign" || fail "dpkg cannot add the architecture $foreign"
done
"${as_root[@]}" apt-get update -q || fail "apt-get update failed"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install failed"
