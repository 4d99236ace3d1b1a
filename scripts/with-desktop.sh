#!/bin/sh
# Runs a command on a private X desktop: an Xvfb server on a free display and the openbox window
# manager with a configuration of its own, whose margins stand for a desktop's panels and docks
# (they reduce the work area the way a panel does).
#
#   scripts/with-desktop.sh [--size WxH] [--margins TOP,BOTTOM,LEFT,RIGHT] -- command args…
#
# The command runs with DISPLAY set to the new display once the window manager is up and the
# work area is set; afterwards both servers are stopped and their files removed. The exit code is
# the command's. Needs Xvfb, openbox and xprop (packages xvfb, openbox, x11-utils).
set -eu

usage() {
    echo "usage: $0 [--size WxH] [--margins TOP,BOTTOM,LEFT,RIGHT] -- command args…" >&2
    exit 2
}

size=1920x1080
margins=0,0,0,0
while [ $# -gt 0 ]; do
    case $1 in
    --size) [ $# -ge 2 ] || usage; size=$2; shift 2 ;;
    --margins) [ $# -ge 2 ] || usage; margins=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
    esac
done
[ $# -gt 0 ] || usage
echo "$size" | grep -Eq '^[0-9]+x[0-9]+$' || usage
echo "$margins" | grep -Eq '^[0-9]+,[0-9]+,[0-9]+,[0-9]+$' || usage
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (packages xvfb, openbox, x11-utils)" >&2; exit 127; }
done

TMP=$(mktemp -d)
XVFB_PID=
WM_PID=
cleanup() {
    # Every step, whatever the one before it returned (a killed server's status is not 0).
    set +e
    if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
    rm -rf "$TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

IFS=, read -r top bottom left right <<EOF
$margins
EOF
cat >"$TMP/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <margins><top>$top</top><bottom>$bottom</bottom><left>$left</left><right>$right</right></margins>
</openbox_config>
EOF

# -displayfd: the server picks a free display itself and writes its number once it listens.
mkfifo "$TMP/displayfd"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$TMP/displayfd" \
    >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
read -r display <"$TMP/displayfd" || { cat "$TMP/xvfb.log" >&2; exit 1; }
DISPLAY=:$display
export DISPLAY
# The command is for this desktop, not for a Wayland session it may have been started from.
unset WAYLAND_DISPLAY

# openbox keeps its own files in the temporary directory, not in the user's home.
XDG_CONFIG_HOME="$TMP/config" XDG_CACHE_HOME="$TMP/cache" XDG_DATA_HOME="$TMP/data" \
    openbox --config-file "$TMP/rc.xml" >"$TMP/openbox.log" 2>&1 &
WM_PID=$!

# Up when it has announced itself on the root window and published the reduced work area.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; do
    i=$((i + 1))
    if [ $i -gt 200 ] || ! kill -0 "$WM_PID" 2>/dev/null; then
        echo "$0: the window manager did not come up" >&2
        cat "$TMP/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done

status=0
"$@" || status=$?
exit $status
