#!/bin/sh
# Runs a command on a private desktop: an Xvfb server on a free display and the openbox window
# manager with a configuration of its own, so that frames, work areas, WM_TRANSIENT_FOR and the
# window states are those of a real desktop.
#
#   scripts/with-desktop.sh [--size WxH] [--margins TOP,BOTTOM,LEFT,RIGHT] -- command args...
#
# --size is the screen (default 1280x1024); --margins reserves strips at the screen's edges (as a
# panel does), so the work area is smaller than the screen. DISPLAY is exported to the command;
# the server and the window manager end with it, and its exit code is returned.
set -eu

size=1280x1024
margins=0,0,0,0
while [ $# -gt 0 ]; do
    case $1 in
    --size) size=$2; shift 2 ;;
    --margins) margins=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "with-desktop.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: with-desktop.sh [--size WxH] [--margins T,B,L,R] -- command args..." >&2; exit 2; }
case $size in *[!0-9x]* | x* | *x | *x*x*) echo "with-desktop.sh: bad size $size" >&2; exit 2 ;; esac
oldifs=$IFS; IFS=,
# shellcheck disable=SC2086
set -- $margins -- "$@"
IFS=$oldifs
[ "$5" = "--" ] || { echo "with-desktop.sh: bad margins $margins" >&2; exit 2; }
top=$1 bottom=$2 left=$3 right=$4
shift 5
for m in "$top" "$bottom" "$left" "$right"; do
    case $m in '' | *[!0-9]*) echo "with-desktop.sh: bad margins $margins" >&2; exit 2 ;; esac
done
for tool in Xvfb openbox xprop; do
    command -v $tool >/dev/null || {
        echo "with-desktop.sh: $tool is missing (sh scripts/setup-deps.sh xvfb openbox x11-utils)" >&2
        exit 2
    }
done

tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# -displayfd: the server picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ ! -s "$tmp/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "with-desktop.sh: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 2; }
    i=$((i + 1)); [ $i -lt 200 ] || { echo "with-desktop.sh: Xvfb gave no display" >&2; exit 2; }
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$tmp/display")
export DISPLAY

# The window manager's own configuration, home and caches, apart from the command's.
mkdir -p "$tmp/wm/config" "$tmp/wm/cache" "$tmp/wm/data"
cat >"$tmp/wm/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name></theme>
  <desktops><number>1</number></desktops>
  <margins><top>$top</top><bottom>$bottom</bottom><left>$left</left><right>$right</right></margins>
  <applications/>
</openbox_config>
EOF
HOME="$tmp/wm" XDG_CONFIG_HOME="$tmp/wm/config" XDG_CACHE_HOME="$tmp/wm/cache" \
    XDG_DATA_HOME="$tmp/wm/data" openbox --config-file "$tmp/wm/rc.xml" >"$tmp/wm.log" 2>&1 &
wm_pid=$!
# The window manager is up once it names its check window on the root window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    kill -0 "$wm_pid" 2>/dev/null || { echo "with-desktop.sh: openbox did not start" >&2; cat "$tmp/wm.log" >&2; exit 2; }
    i=$((i + 1)); [ $i -lt 200 ] || { echo "with-desktop.sh: openbox did not come up" >&2; exit 2; }
    sleep 0.05
done

status=0
"$@" || status=$?
exit $status
