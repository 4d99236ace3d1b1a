#!/bin/sh
# The lab on real X desktops of the sizes classrooms have, each with the openbox window manager
# and its margins standing for a panel: tests/x11/fit_check.cpp checks each one.
#
#   tests/x11/run.sh path/to/fit_check [SHOTS_DIR]
#
# With SHOTS_DIR, screenshots of every case are left there. A case may lay the screen out as
# several monitors (xrandr --setmonitor; the first is the primary) before the program starts. Exits 77 (skipped) where the X tools
# are missing; `make test` installs them.
set -eu

CHECK=$1
SHOTS=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
DESKTOP=$HERE/../../scripts/with-desktop.sh
for tool in Xvfb openbox xprop xwininfo xdotool xrandr; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, openbox, x11-utils, xdotool, x11-xserver-utils)"; exit 77; }
done
[ -z "$SHOTS" ] || command -v import >/dev/null || { echo "import is missing (package imagemagick)" >&2; exit 1; }

RUNTIME=$(mktemp -d)
trap 'rm -rf "$RUNTIME"' EXIT
chmod 700 "$RUNTIME"

failed=0
# name       screen     margins T,B,L,R  Qt scale  exact frame  monitors  more checks
while read -r name size margins scale frame layout more; do
    echo "== $name: $size, margins $margins, scale $scale, monitors $layout"
    set -- "$CHECK"
    [ "$frame" = - ] || set -- "$@" --frame "$frame"
    # shellcheck disable=SC2086
    [ -z "$more" ] || set -- "$@" $more
    [ -z "$SHOTS" ] || set -- "$@" --shots "$SHOTS/$name"
    if ! "$DESKTOP" --size "$size" --margins "$margins" -- sh "$HERE/with-monitors.sh" "$layout" \
        env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" XDG_RUNTIME_DIR="$RUNTIME" "$@"; then
        echo "== $name FAILED"
        failed=$((failed + 1))
    fi
done <<EOF_CASES
laptop-1366x768-panel  1366x768  0,40,0,0  1     -         -
hd-1280x720            1280x720  0,0,0,0   1     -         -
fullhd-150-panel       1920x1080 0,48,0,0  1.5   -         -
uhd-200                3840x2160 0,0,0,0   2     -         -
fullhd-125             1920x1080 0,0,0,0   1.25  -         -
fullhd-100             1920x1080 0,0,0,0   1     1279x781  -
vga-640x480            640x480   0,0,0,0   1     640x401   -
scale-factor-zero      1920x1080 0,0,0,0   0     1279x781  -
scale-factor-negative  1920x1080 0,0,0,0   -1    1279x781  -
small-primary-left     3200x1080 0,0,0,0   1     1279x781  1280x720+0+0,1920x1080+1280+0  --at 960,149
shrunk-after-start     1920x1080 0,0,0,0   1     1279x781  -  --shrink-to 1400x900
shrunk-below-window    1920x1080 0,0,0,0   1     1279x781  -  --shrink-to 1024x600
EOF_CASES
[ "$failed" -eq 0 ] || { echo "$failed desktops failed"; exit 1; }
echo "every desktop passed"
