#!/bin/sh
# Runs a Windows program under Wine in the lab's own prefix (build/windows/wine, made on first
# use), with no display needed unless WINE_DISPLAY=x11 is set: the prefix's graphics driver is
# Wine's null driver then. The QT_* and HOOKELAB_* variables are set inside the Windows process
# too, and Qt's messages go to stderr rather than the debugger channel a console-less
# program has. Used as CMake's cross-compiling emulator, so ctest runs each test through it.
#   wine-run.sh PROGRAM.exe [ARG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$root/build/windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install dialogs, and no menu entries or file types written to the
# host user's desktop by winemenubuilder.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
export QT_FORCE_STDERR_LOGGING=1

# The prefix is made once; its graphics driver is chosen on every run.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    DISPLAY='' wineboot --init >/dev/null 2>&1 || true
    wineserver -w
fi
driver=null
[ "${WINE_DISPLAY:-}" = x11 ] && driver=x11
if [ "$(cat "$WINEPREFIX/.driver" 2>/dev/null || true)" != "$driver" ]; then
    # A busy machine can make the registry tool fail now and then: asked again, and never
    # given up on without a word.
    tries=0
    until out=$(DISPLAY='' wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$driver" /f 2>&1); do
        tries=$((tries + 1))
        if [ $tries -ge 3 ]; then
            echo "wine-run.sh: could not set Wine's graphics driver to $driver: $out" >&2
            exit 1
        fi
        wineserver -w
    done
    wineserver -w
    echo "$driver" >"$WINEPREFIX/.driver"
fi
[ "$driver" = null ] && unset DISPLAY

# Wine does not pass QT_* variables on to the Windows process: a batch file sets them there
# (with any % doubled, as cmd would expand it).
prog=$1
shift
case $prog in
/*) prog="Z:$(echo "$prog" | tr / '\\')" ;;
esac
bat=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$bat" "$bat.bat"' EXIT
{
    echo '@echo off'
    env | grep -E '^(QT|HOOKELAB)_[A-Za-z0-9_]*=' | sed 's/%/%%/g' | while IFS= read -r line; do
        printf 'set "%s"\r\n' "$line"
    done
    printf '"%s"' "$prog"
    for a in "$@"; do
        case $a in
        *[\ \&\|\<\>\^]*) printf ' "%s"' "$a" ;;
        *) printf ' %s' "$a" ;;
        esac
    done
    printf '\r\nexit /b %%ERRORLEVEL%%\r\n'
} >"$bat.bat"
wine cmd /c "Z:$(echo "$bat.bat" | tr / '\\')"
