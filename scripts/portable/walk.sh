#!/bin/sh
# Starts the unpacked portable program inside a Debian 11 root on the X display $DISPLAY (a
# server of this machine; the root shares its /tmp) and walks it from the title page to the test
# page with real clicks on "Далее", as a student does. Each page on the screen must be, of the
# references REF/page1.png … page5.png, nearest to the one expected (ImageMagick's compare, a
# fuzz for the fonts' rasteriser). While it runs, every shared library the program has loaded
# must be one of its own or one the system may give: one of scripts/portable/system-libs or a
# library those need in turn. Screenshots go to SHOTS.
#
#   scripts/portable/walk.sh ROOT DIR REF SHOTS
set -eu
root=$1 dir=$2 ref=$3 shots=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$shots"
rm -f "$shots"/*.png

pid=""
cleanup() {
    set +e
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The system's own libraries and what they need in turn, as the root's loader finds them (the
# files themselves, as the program's memory map names them).
allowed=$(sh "$here/enter.sh" "$root" sh -c '
    for soname in $(grep -v "^#" "$1"); do
        path=$(ldconfig -p | sed -n "s/^\t$soname (libc6,x86-64) => //p" | head -n 1)
        [ -n "$path" ] || continue
        readlink -f "$path"
        ldd "$path" | sed -n "s/^\t[^ ]* => \([^ ]*\) .*/\1/p" | xargs -r readlink -f
    done' sh "$here/system-libs" | sort -u)

sh "$here/enter.sh" "$root" env DISPLAY="$DISPLAY" LANG=C.UTF-8 "$dir/hookelab" \
    >"$shots/program.log" 2>&1 &
pid=$!

# shot NAME: the main window's client area as SHOTS/NAME.png.
shot() { import -window "$wid" "$shots/$1.png" 2>/dev/null; }
# nearest PNG: "pageN differing-pixels" of the reference nearest to it.
nearest() {
    for k in 1 2 3 4 5; do
        n=$(compare -metric AE -fuzz 10% "$1" "$ref/page$k.png" null: 2>&1) || true
        case $n in *[!0-9.e+]* | '') n=99999999 ;; esac
        printf 'page%s %s\n' "$k" "$(printf '%.0f' "$n")"
    done | sort -k2,2n | head -n 1
}
# expect N: waits up to 20 s for page N of the references to be on the screen.
expect() {
    i=0
    while :; do
        kill -0 "$pid" 2>/dev/null || { echo "walk: the program ended:" >&2; cat "$shots/program.log" >&2; exit 1; }
        shot "page$1" || true
        best=$(nearest "$shots/page$1.png" 2>/dev/null || true)
        # Within 2 % of the window's pixels, and nearer to this page than to any other.
        case $best in "page$1 "*) [ "${best#* }" -lt 19400 ] && break ;; esac
        i=$((i + 1))
        if [ $i -ge 40 ]; then
            echo "walk: expected page $1, the screen shows: $best (differing pixels); see $shots/page$1.png" >&2
            exit 1
        fi
        sleep 0.5
    done
    echo "walk: page $1 is on the screen ($best differing pixels)"
}

i=0
until wid=$(xdotool search --onlyvisible --name '^Лабораторная работа$' 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "walk: the program ended:" >&2; cat "$shots/program.log" >&2; exit 1; }
    i=$((i + 1))
    [ $i -lt 100 ] || { echo "walk: no main window after 20 s" >&2; exit 1; }
    sleep 0.2
done
expect 1

# Every library loaded must be the program's own or the system's allowed ones.
# The map names the files as seen from here, under the root.
loaded=$(awk '{print $6}' "/proc/$pid/maps" | grep '\.so' | sort -u | sed "s|^$root/|/|")
foreign=$(echo "$loaded" | while read -r lib; do
    # The C library's own modules, which it loads itself (name services, character sets).
    case $lib in "$dir"/* | */gconv/* | */libnss_*) continue ;; esac
    echo "$allowed" | grep -qxF "$lib" || echo "$lib"
done)
if [ -n "$foreign" ]; then
    echo "walk: the program loaded libraries neither its own nor the system's allowed ones:" >&2
    echo "$foreign" >&2
    exit 1
fi
echo "walk: $(echo "$loaded" | grep -c "^$dir/") of its own libraries loaded, nothing beyond them but the system's"

# "Далее" stands at the same place on the four pages before the test, 169 × 65 at (1095, 688) of
# the page, whose area starts about 5 px right of and 1 px above the client area's origin.
for page in 2 3 4 5; do
    xdotool mousemove --window "$wid" 1184 721 click 1
    expect "$page"
done
import -window root "$shots/desktop.png" 2>/dev/null || true
echo "walk: the portable program came from the title page to the test page"
