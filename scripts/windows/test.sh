#!/bin/sh
# The Windows build's checks, under Wine with no display: the whole Qt Test suite on the
# offscreen platform; the core's tests built with a 64-bit long double; and the installer,
# installed silently, its program started, and uninstalled again.
#   test.sh   (after build.sh)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
top=$root/build/windows
export WINEPREFIX="$top/wine"
export WINEDEBUG=-all
unset DISPLAY

# The prefix first, so that the tests do not race to make it.
"$here/wine-run.sh" cmd /c exit 0

ctest --test-dir "$top/app" --output-on-failure -j2
core=$(sh "$here/core-tests.sh" | paste -sd '|')
ctest --test-dir "$top/ld64" --output-on-failure -j2 -R "^($core)\$"

# The installer, as a user would run it silently: files, Start-menu entry and program-list
# entry in place, the program starts, and the uninstaller takes everything away again.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$top/app/CMakeCache.txt")
setup=$top/hookelab-$version-setup.exe
user=$(id -un)
dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Hookelab"
menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
fail() {
    echo "windows installer check: $*" >&2
    exit 1
}
"$here/wine-run.sh" "$setup" /S
wineserver -w
[ -f "$dir/hookelab.exe" ] || fail "hookelab.exe was not installed in $dir"
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
ls "$menu"/*.lnk >/dev/null 2>&1 || fail "no Start-menu entry in $menu"
grep -q 'Uninstall\\\\Hookelab\]' "$WINEPREFIX/user.reg" || fail "no entry in the program list"

# The program carries its icon, version information and manifest.
resources=$(x86_64-w64-mingw32-windres -i "$dir/hookelab.exe" -O rc 2>/dev/null | grep -E '^[^ ]')
for r in 'RT_GROUP_ICON' '^1 VERSIONINFO' 'RT_MANIFEST'; do
    echo "$resources" | grep -q "$r" || fail "the installed hookelab.exe has no $r resource"
done

# It is one file: it loads only DLLs of Windows itself, none of the toolchain's or Qt's.
foreign=$(x86_64-w64-mingw32-objdump -p "$dir/hookelab.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    grep -iE '^(lib|qt|jpeg|turbojpeg|zlib)' || true)
[ -z "$foreign" ] || fail "the installed hookelab.exe needs DLLs beside it: $foreign"

# The installed program starts and keeps running until it is stopped.
"$here/wine-run.sh" "$dir/hookelab.exe" >"$top/installed-run.log" 2>&1 &
started=$!
sleep 8
kill -0 "$started" 2>/dev/null || fail "the installed hookelab.exe did not keep running"
wineserver -k 2>/dev/null || true
wait "$started" 2>/dev/null || true

# The uninstaller returns at once and does its work in a copy of itself.
"$here/wine-run.sh" "$dir/uninstall.exe" /S
wineserver -w
[ ! -e "$dir/hookelab.exe" ] || fail "the uninstaller left hookelab.exe"
[ ! -e "$dir" ] || fail "the uninstaller left $dir"
! ls "$menu"/*.lnk >/dev/null 2>&1 || fail "the uninstaller left the Start-menu entry"
! grep -q 'Uninstall\\\\Hookelab\]' "$WINEPREFIX/user.reg" || fail "the uninstaller left the program-list entry"
echo "windows installer check: installed, started and uninstalled $(basename "$setup")"
