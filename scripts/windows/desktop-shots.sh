#!/bin/sh
# The Windows program on a real desktop, under Wine on Xvfb with openbox: the installer run by
# hand (setup-welcome.png, setup-mode.png, setup-folder.png, setup-finish.png), then the installed
# hookelab.exe on Qt's windows platform plugin, driven with xdotool through the title page, the
# test (all right, then checked) and the first experiment with a photo window open (title.png,
# test.png, check.png, photo.png); then the main window is brought over the photo (behind.png)
# and a resize of the fixed main window is tried (resized.png). The screenshots, trimmed to the
# windows, go into DIR, with the frame properties Wine gives the X window manager in
# DIR/frames.txt; the Wine prefix is build/windows/wine-desktop. DPI (default 96) is the screen
# resolution Windows reports to the program.
#   desktop-shots.sh DIR [DPI]   (after make windows)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
dpi=${2:-96}
case $dpi in '' | *[!0-9]*) echo "desktop-shots: DPI is a whole number, not $dpi" >&2; exit 2 ;; esac
sh "$root/scripts/setup-deps.sh" xvfb xauth openbox xdotool imagemagick >&2

export WINEPREFIX="$root/build/windows/wine-desktop"
export WINE_DISPLAY=x11
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/windows/app/CMakeCache.txt")
pids=""
cleanup() {
    wineserver -k 2>/dev/null || true
    for p in $pids; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 3>"$out/.display" >/dev/null 2>&1 &
pids="$pids $!"
while [ ! -s "$out/.display" ]; do sleep 0.2; done
DISPLAY=:$(cat "$out/.display")
export DISPLAY
rm -f "$out/.display"
openbox >/dev/null 2>&1 &
pids="$pids $!"
sleep 1
shot() {
    import -window root "$out/$1.png"
    convert "$out/$1.png" -trim +repage "$out/$1.png"
}

# The installer: its welcome, mode, folder and finish pages, with the defaults taken (for the
# current user); the finish page's "run the program" box is cleared.
"$here/wine-run.sh" "$root/build/windows/hookelab-$version-setup.exe" >"$out/setup.log" 2>&1 &
setup=$!
pids="$pids $setup"
xdotool search --sync --onlyvisible --name 'установка' >/dev/null
sleep 3
shot setup-welcome
xdotool key Return
sleep 2
shot setup-mode
xdotool key Return
sleep 2
shot setup-folder
xdotool key Return
sleep 8
shot setup-finish
xdotool key space
sleep 1
xdotool key Return
wait "$setup" || true
wineserver -w

wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wineserver -w

user=$(id -un)
"$here/wine-run.sh" "$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Hookelab/hookelab.exe" \
    >"$out/wine.log" 2>&1 &
pids="$pids $!"

window=$(xdotool search --sync --onlyvisible --name 'Лабораторная')
sleep 2
# The window's scale: its client width against the designed 1277 px, in thousandths.
width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
scale=$((width * 1000 / 1277))
# click X Y: a click at the main window's designed client coordinates, then time to repaint.
click() {
    xdotool mousemove --window "$window" "$(($1 * scale / 1000))" "$(($2 * scale / 1000))" click 1
    sleep 1.5
}
# props ID: the properties of a window that say what the window manager may do with it.
props() {
    xprop -id "$1" WM_NAME WM_ICON_NAME WM_TRANSIENT_FOR _NET_WM_STATE _MOTIF_WM_HINTS \
        WM_NORMAL_HINTS _NET_WM_ALLOWED_ACTIONS _NET_FRAME_EXTENTS
}

shot title
for _ in 1 2 3 4; do click 1180 720; done # "Далее" to the test
shot test
# The right answers: RadioGroup1 … RadioGroup5 at their first, second, third, first and first
# items; then "Проверить".
click 659 307
click 155 332
click 155 519
click 219 155
click 659 467
click 544 703
shot check
click 736 703 # "Продолжить" to the first experiment
click 63 550  # "Масса 0г" opens its photo
shot photo
photo=$(xdotool search --onlyvisible --name 'Рис1' | head -n 1)
{
    echo "DPI $dpi, main window client width $width"
    props "$window"
    echo
    props "$photo"
} >"$out/frames.txt"
click 3 380 # the main window's left edge, beside the photo: the main window comes to the front
shot behind
xdotool windowsize "$window" 900 600
sleep 2
shot resized
