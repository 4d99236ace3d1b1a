#!/bin/sh
# The Windows program on a real desktop, under Wine on Xvfb with openbox: the installer run by
# hand (setup-welcome.png, setup-mode.png, setup-folder.png, setup-finish.png), then the installed
# hookelab.exe on Qt's windows platform plugin, driven with xdotool through the title page, the
# test (all right, then checked) and the first experiment with a photo window open (title.png,
# test.png, check.png, photo.png). The screenshots, trimmed to the windows, go into DIR; the
# Wine prefix is build/windows/wine-desktop.
#   desktop-shots.sh DIR   (after make windows)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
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

user=$(id -un)
"$here/wine-run.sh" "$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Hookelab/hookelab.exe" \
    >"$out/wine.log" 2>&1 &
pids="$pids $!"

window=$(xdotool search --sync --onlyvisible --name 'Лабораторная')
sleep 2
# click X Y: a click at the main window's client coordinates, then time to repaint.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 1.5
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
