#!/usr/bin/env bash
# wine-run.sh PREFIX DPI PROGRAM [ARGS...]: runs a cross-built program under
# Wine in a private 64-bit prefix made once (wineboot), at DPI dots per inch,
# on X where DISPLAY is set and on Wine's null display driver otherwise; the
# prefix's Wine server is stopped when the program ends.
set -euo pipefail
prefix=$1 dpi=$2
shift 2
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
[ -f "$prefix/system.reg" ] || wineboot -i >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
driver=null
[ -n "${DISPLAY:-}" ] && driver=x11
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$driver" /f >/dev/null 2>&1
# Without a window manager (Xvfb) Wine waits seconds for each window's
# state change unless it manages its windows itself.
[ "$driver" = x11 ] && wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wine "$@"
