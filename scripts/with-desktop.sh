#!/bin/sh
# Runs a command on a private desktop: an Xvfb server on a free display with an openbox window
# manager on it, so that windows get real frames, placement and a work area.
#
#   scripts/with-desktop.sh [--size WxH] [--margins TOP,BOTTOM,LEFT,RIGHT] -- command args…
#
#   --size      the screen size (default 1920x1080), 24-bit colour
#   --margins   pixels at the screen's edges that the window manager keeps free of windows, as a
#               panel would (default 0,0,0,0); the work area is what is left
#
# The command runs with DISPLAY set to the new display once the window manager is up. Both are
# stopped afterwards, and the command's exit code is returned. Needs xvfb and openbox.
set -eu

size=1920x1080
margins=0,0,0,0
while [ $# -gt 0 ]; do
    case $1 in
    --size) size=$2; shift 2 ;;
    --size=*) size=${1#--size=}; shift ;;
    --margins) margins=$2; shift 2 ;;
    --margins=*) margins=${1#--margins=}; shift ;;
    --) shift; break ;;
    *) echo "with-desktop: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--size WxH] [--margins TOP,BOTTOM,LEFT,RIGHT] -- command args…" >&2; exit 2; }
case $size in
*[!0-9x]* | x* | *x | *x*x*) echo "with-desktop: --size wants WxH, not $size" >&2; exit 2 ;;
*x*) ;;
*) echo "with-desktop: --size wants WxH, not $size" >&2; exit 2 ;;
esac
old_ifs=$IFS
IFS=,
# shellcheck disable=SC2086
set -- $margins -- "$@"
IFS=$old_ifs
if [ "$1" = -- ] || [ "$2" = -- ] || [ "$3" = -- ] || [ "$4" = -- ] || [ "$5" != -- ]; then
    echo "with-desktop: --margins wants TOP,BOTTOM,LEFT,RIGHT, not $margins" >&2
    exit 2
fi
top=$1 bottom=$2 left=$3 right=$4
shift 5
for m in "$top" "$bottom" "$left" "$right"; do
    case $m in '' | *[!0-9]*) echo "with-desktop: margins are whole pixels, not $m" >&2; exit 2 ;; esac
done
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with-desktop: $tool is missing (packages xvfb, openbox)" >&2; exit 2; }
done

tmp=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    # Every step, whatever the one before returned: a killed server's status is not 0, and under
    # set -e that would end the clean-up with Xvfb still running.
    set +e
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# wait_for NAME PID LOG CHECK…: runs CHECK every 50 ms until it succeeds. Gives up, showing LOG,
# if the process PID ends first or 10 seconds go by.
wait_for() {
    wait_name=$1 wait_pid=$2 wait_log=$3
    shift 3
    i=0
    while ! "$@"; do
        if ! kill -0 "$wait_pid" 2>/dev/null || [ $i -ge 200 ]; then
            echo "with-desktop: $wait_name did not start:" >&2
            cat "$wait_log" >&2
            exit 2
        fi
        i=$((i + 1))
        sleep 0.05
    done
}

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
: >"$tmp/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for Xvfb "$xvfb_pid" "$tmp/xvfb.log" grep -q '[0-9]' "$tmp/display"
DISPLAY=:$(tr -cd '0-9' <"$tmp/display")
export DISPLAY
# The command is for this desktop, not for a Wayland session it may have been started from.
unset WAYLAND_DISPLAY

# openbox with a configuration of its own (not the user's): the margins, one desktop, and no
# focus following the mouse, so nothing but the command moves the focus.
mkdir -p "$tmp/config/openbox"
cat >"$tmp/config/openbox/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <margins><top>$top</top><bottom>$bottom</bottom><left>$left</left><right>$right</right></margins>
  <desktops><number>1</number></desktops>
  <theme><name>Clearlooks</name></theme>
</openbox_config>
EOF
# openbox runs its start-up command once it manages the screen: that is the sign it is ready.
XDG_CONFIG_HOME="$tmp/config" openbox --config-file "$tmp/config/openbox/rc.xml" \
    --startup "touch $tmp/wm-ready" >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
wait_for openbox "$wm_pid" "$tmp/openbox.log" test -e "$tmp/wm-ready"

status=0
"$@" || status=$?
exit "$status"
