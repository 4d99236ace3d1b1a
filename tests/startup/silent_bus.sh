#!/bin/sh
# Buses that take a connection and never answer keep the lab from nothing: in each case below
# the main window must show within the time limit (a bus that answers at all does so at once).
# Runs on a private desktop (scripts/with-desktop.sh).
#
#   tests/startup/silent_bus.sh path/to/hookelab path/to/silent_bus
set -u
BIN=$1
SILENT=$2
LIMIT=30 # seconds; without the time limit on the buses the window never showed
for tool in xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages xdotool, dbus)" >&2; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "silent_bus.sh: needs DISPLAY (scripts/with-desktop.sh)" >&2; exit 2; }
WORK=$(mktemp -d)
chmod 700 "$WORK"
SILENT_PID= BUS_PID= LAB_PID=
stop() { for p in "$@"; do [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done; }
trap 'stop "$LAB_PID" "$SILENT_PID" "$BUS_PID"; rm -rf "$WORK"' EXIT

# A session bus that does answer, for the cases about the accessibility bus alone.
mkdir -m 700 "$WORK/bus-runtime"
XDG_RUNTIME_DIR="$WORK/bus-runtime" dbus-daemon --session --nofork \
    --address="unix:path=$WORK/real-bus" >/dev/null 2>&1 &
BUS_PID=$!

status=0
# run_case NAME SOCKET SILENT_OPTION VAR=VALUE…: the silent bus at SOCKET, the lab with the
# variables given; every case has its own runtime directory, $WORK/runtime.
run_case() {
    name=$1 socket=$2 option=$3
    shift 3
    rm -rf "$WORK/runtime" && mkdir -m 700 "$WORK/runtime"
    : >"$WORK/ready"
    "$SILENT" "$socket" $option >"$WORK/ready" &
    SILENT_PID=$!
    i=0
    until grep -q ready "$WORK/ready"; do
        i=$((i + 1)); [ $i -lt 200 ] || { echo "silent_bus did not start" >&2; exit 1; }
        sleep 0.05
    done
    env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS HOME="$WORK" \
        XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb "$@" "$BIN" >"$WORK/out" 2>&1 &
    LAB_PID=$!
    start=$(date +%s)
    shown=no
    while [ $(($(date +%s) - start)) -lt $LIMIT ] && kill -0 "$LAB_PID" 2>/dev/null; do
        if xdotool search --onlyvisible --name '^Лабораторная работа$' >/dev/null 2>&1; then
            shown=yes
            break
        fi
        sleep 0.1
    done
    if [ $shown = yes ]; then
        echo "ok: $name: shown after $(($(date +%s) - start)) s"
    else
        echo "FAIL: $name: no window after $LIMIT s" >&2
        cat "$WORK/out" >&2
        status=1
    fi
    stop "$LAB_PID" "$SILENT_PID"
    LAB_PID= SILENT_PID=
}

S=$WORK/silent
run_case "the session bus named in DBUS_SESSION_BUS_ADDRESS" "$S" "" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$S"
run_case "the session bus at \$XDG_RUNTIME_DIR/bus" "$WORK/runtime/bus" ""
run_case "an autolaunched session bus on the display" "$S" --autolaunched
run_case "the accessibility bus named in AT_SPI_BUS_ADDRESS" "$S" "" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/real-bus" AT_SPI_BUS_ADDRESS="unix:path=$S"
run_case "the accessibility bus on the root window" "$S" --on-root-window \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/real-bus"
exit $status
