#!/bin/sh
# The lab as a screen reader meets it: starts the program on a private desktop (Xvfb and
# openbox) with its own D-Bus session and accessibility bus, and runs dump.py against it over
# AT-SPI.
#
#   tests/atspi/run.sh path/to/hookelab
#
# Needs xvfb, openbox, dbus-x11, at-spi2-core and python3-pyatspi.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

if [ "${HOOKELAB_ATSPI_INNER:-}" != 1 ]; then
    for tool in dbus-launch Xvfb openbox; do
        command -v "$tool" >/dev/null ||
            { echo "atspi: $tool is missing (packages dbus-x11 xvfb openbox)" >&2; exit 1; }
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] ||
        { echo "atspi: at-spi-bus-launcher is missing (package at-spi2-core)" >&2; exit 1; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        { echo "atspi: pyatspi is missing (package python3-pyatspi)" >&2; exit 1; }
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    mkdir -m 700 "$tmp/runtime"
    # A clean home and runtime directory, so nothing of the machine's session is used.
    HOME=$tmp XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config HOOKELAB_ATSPI_INNER=1 \
        sh "$here/../../scripts/with-desktop.sh" --size 1600x1000 -- \
        dbus-launch --exit-with-session sh "$here/run.sh" "$exe"
    exit $?
fi

# Inside the desktop and the D-Bus session: the accessibility bus, the lab, then the reader.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 "$exe" &
lab=$!
status=0
/usr/bin/python3 "$here/dump.py" "$(basename "$exe")" || status=$?
kill "$lab" 2>/dev/null || true
wait "$lab" 2>/dev/null || true
kill "$bus" 2>/dev/null || true
wait "$bus" 2>/dev/null || true
[ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
exit "$status"
