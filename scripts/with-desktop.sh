#!/bin/sh
# Runs a command on a private virtual desktop: an Xvfb server on a free display, with the
# openbox window manager (so that windows get frames, placement and a work area), and tears
# both down afterwards.
#
#   scripts/with-desktop.sh [--size WxH] [--margins TOP,BOTTOM,LEFT,RIGHT] -- command args…
#
# --size      the screen, default 1280x1024 (24-bit colour)
# --margins   space the window manager keeps free at the screen's edges, as a panel would;
#             it is left out of the work area (_NET_WORKAREA). Default 0,0,0,0.
#
# The display is found by Xvfb itself (-displayfd), its access is guarded by a fresh cookie,
# and openbox runs with a configuration of its own in a temporary directory. DISPLAY and
# XAUTHORITY are exported to the command; the script returns the command's exit code (or 1
# if the desktop did not come up). Needs xvfb, xauth and openbox.
set -u

SIZE=1280x1024
MARGINS=0,0,0,0
while [ $# -gt 0 ]; do
    case $1 in
    --size)
        SIZE=${2:?--size needs WxH}
        shift 2
        ;;
    --margins)
        MARGINS=${2:?--margins needs TOP,BOTTOM,LEFT,RIGHT}
        shift 2
        ;;
    --)
        shift
        break
        ;;
    *)
        echo "with-desktop: unknown option $1 (usage: with-desktop.sh [--size WxH] [--margins T,B,L,R] -- command args…)" >&2
        exit 2
        ;;
    esac
done
[ $# -gt 0 ] || { echo "with-desktop: no command given" >&2; exit 2; }
case $SIZE in
[0-9]*x[0-9]*) ;;
*) echo "with-desktop: --size must be WxH, not $SIZE" >&2; exit 2 ;;
esac
old_ifs=$IFS
IFS=,
# shellcheck disable=SC2086
set -- $MARGINS -- "$@"
IFS=$old_ifs
if [ "$#" -lt 5 ] || [ "$5" != "--" ]; then
    echo "with-desktop: --margins must be TOP,BOTTOM,LEFT,RIGHT, not $MARGINS" >&2
    exit 2
fi
TOP=$1 BOTTOM=$2 LEFT=$3 RIGHT=$4
shift 5
for m in "$TOP" "$BOTTOM" "$LEFT" "$RIGHT"; do
    case $m in '' | *[!0-9]*) echo "with-desktop: margins are whole pixels, not '$m'" >&2; exit 2 ;; esac
done
for tool in Xvfb xauth openbox mcookie; do
    command -v "$tool" >/dev/null || {
        echo "with-desktop: $tool is missing (sh scripts/setup-deps.sh xvfb xauth openbox)" >&2
        exit 1
    }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/with-desktop.XXXXXX")
XVFB_PID=
WM_PID=
cleanup() {
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server reads its cookie from this file when it starts; the client's entry for the
# display it picked is added once the number is known.
COOKIE=$(mcookie)
AUTH=$WORK/Xauthority
: >"$AUTH"
xauth -q -f "$AUTH" add :0 . "$COOKIE"
Xvfb -displayfd 3 -screen 0 "${SIZE}x24" -nolisten tcp -auth "$AUTH" 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
i=0
while [ ! -s "$WORK/display" ]; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $i -ge 200 ]; then
        echo "with-desktop: Xvfb did not start:" >&2
        cat "$WORK/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
    i=$((i + 1))
done
DISPLAY=:$(head -n 1 "$WORK/display")
xauth -q -f "$AUTH" add "$DISPLAY" . "$COOKIE"
export DISPLAY
XAUTHORITY=$AUTH
export XAUTHORITY

# openbox with nothing of the user's: its own configuration, cache and data directories.
mkdir -p "$WORK/config/openbox" "$WORK/cache" "$WORK/data"
cat >"$WORK/config/openbox/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>$TOP</top><bottom>$BOTTOM</bottom><left>$LEFT</left><right>$RIGHT</right></margins>
  <desktops><number>1</number></desktops>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
</openbox_config>
EOF
XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache XDG_DATA_HOME=$WORK/data \
    openbox --config-file "$WORK/config/openbox/rc.xml" --startup "touch $WORK/wm-ready" \
    >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
i=0
while [ ! -e "$WORK/wm-ready" ]; do
    if ! kill -0 "$WM_PID" 2>/dev/null || [ $i -ge 200 ]; then
        echo "with-desktop: openbox did not start:" >&2
        cat "$WORK/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
    i=$((i + 1))
done

"$@"
exit $?
