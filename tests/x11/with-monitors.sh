#!/bin/sh
# Runs a command once the X screen is laid out as the monitors given (xrandr --setmonitor):
#
#   tests/x11/with-monitors.sh WxH+X+Y,… command args…     ("-" for the screen as it is)
#
# The first monitor is the primary and takes the screen's one output; the others have none. The
# sizes in millimetres are those of 96 pixels per inch.
set -eu
layout=$1
shift
if [ "$layout" != - ]; then
    i=0
    for m in $(echo "$layout" | tr , ' '); do
        w=${m%%x*} rest=${m#*x}
        h=${rest%%+*} at=${rest#"$h"}
        output=none
        [ $i -eq 0 ] && output=screen
        xrandr --setmonitor "m$i" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))$at" "$output" >/dev/null
        i=$((i + 1))
    done
    xrandr --output screen --primary
fi
exec "$@"
