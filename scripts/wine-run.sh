#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in the prefix given first (made
# on first use), without a display: Wine then uses its null display driver.
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#   scripts/wine-run.sh PREFIX --stop     ends the prefix's Wine server
# WINE_RUN_DISPLAY=x11 draws on the X display in DISPLAY instead (Xvfb),
# WINE_RUN_DPI=144 sets the screen's density (96 otherwise). Keep one prefix
# per setting: they are written when the prefix's server starts.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No menu entries in the user's desktop, no offers to install Mono or Gecko.
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
driver=null
if [ "${WINE_RUN_DISPLAY:-}" = x11 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "wine-run: WINE_RUN_DISPLAY=x11 needs DISPLAY" >&2; exit 1; }
  driver=x11
else
  unset DISPLAY WAYLAND_DISPLAY
fi
# Debian keeps the 64-bit loader and server out of PATH.
first_of() {
  for candidate in "$@"; do
    command -v "$candidate" && return
  done
  echo "wine-run: none of $* found; install wine64" >&2
  exit 1
}
wine=$(first_of /usr/lib/wine/wine64 wine64)
# A Unix file's name as Wine's programs read it (drive Z: is the root).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
wineserver=$(first_of /usr/lib/wine/wineserver64 wineserver)
export WINESERVER=$wineserver

if [ "${1:-}" = --stop ]; then
  # Nothing to stop is fine too.
  [ -d "$prefix" ] || exit 0
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  exit 0
fi

# Parallel runs wait here while the first one makes the prefix; the mark
# is written last, so an interrupted making is done again from scratch.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ ! -e "$prefix/.made" ]; then
  rm -rf "$prefix"
  mkdir "$prefix"
  made=yes
fi
# One server for a whole run of tests, up to a minute after the last
# program: a server that ends with each program can end while the next one
# connects. Starting it fails when another run's server is up, which serves
# as well. The server and the system's processes that the first program
# starts keep none of the caller's files open, or a caller waiting for the
# end of its output (ctest) would wait for them.
started=no
"$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&- && started=yes
if [ "${made:-}" = yes ]; then
  "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&- ||
    { echo "wine-run: wineboot cannot make the prefix $prefix" >&2; exit 1; }
  touch "$prefix/.made"
elif [ $started = yes ]; then
  "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
fi
if [ $started = yes ]; then
  # Windows cannot be made at all until the display driver is named, null
  # included. Without a window manager (Xvfb) Wine waits seconds for each
  # window's change of state unless it manages the windows itself.
  settings=$(mktemp)
  cat >"$settings" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Graphics"="$driver"

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf %08x "${WINE_RUN_DPI:-96}")
REG
  "$wine" reg import "$(winepath_of "$settings")" </dev/null >/dev/null 2>&1 9>&- || true
  rm -f "$settings"
  if [ "${made:-}" = yes ]; then
    # The prefix's desktop started with no driver named: start it afresh.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
fi
# The window is drawn in Tahoma and the frames' buttons in Marlett: Wine's
# own, from fonts-wine, so that no font of the host stands in for them.
fonts=$prefix/drive_c/windows/Fonts
for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
  [ -e "$fonts/$font" ] && continue
  [ -e "/usr/share/wine/fonts/$font" ] ||
    { echo "wine-run: /usr/share/wine/fonts/$font is missing; install fonts-wine" >&2; exit 1; }
  mkdir -p "$fonts"
  cp "/usr/share/wine/fonts/$font" "$fonts/"
done
exec 9>&-
if [ $driver = x11 ]; then
  # Wine's processes hold on to the X display, which ends with the caller
  # (scripts/on-xvfb.sh): the server goes with the program.
  status=0
  "$wine" "$@" || status=$?
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  exit $status
fi
exec "$wine" "$@"
