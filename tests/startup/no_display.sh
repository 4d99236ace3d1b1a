#!/bin/sh
# Started where no display can be opened, the program says so in one line and exits with 1
# (not with Qt's page of plugin notes and an abort).
#
#   tests/startup/no_display.sh path/to/hookelab
set -u
BIN=$1
EXPECTED="hookelab: no display could be opened; start the lab from a graphical session."
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A display number with no server behind it.
n=64999
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n - 1)); done

status=0
run_case() {
    name=$1
    shift
    env -i PATH=/usr/bin:/bin HOME="$WORK" "$@" "$BIN" >"$WORK/out" 2>"$WORK/err"
    rc=$?
    if [ "$rc" -ne 1 ] || [ -s "$WORK/out" ] || [ "$(cat "$WORK/err")" != "$EXPECTED" ]; then
        echo "FAIL: $name: exit code $rc, output:" >&2
        cat "$WORK/out" "$WORK/err" >&2
        status=1
    else
        echo "ok: $name"
    fi
}

run_case "no DISPLAY, no platform named"
run_case "DISPLAY with no server" DISPLAY=":$n"
run_case "xcb named, no DISPLAY" QT_QPA_PLATFORM=xcb
run_case "a platform that does not exist" QT_QPA_PLATFORM=no-such-platform
exit $status
