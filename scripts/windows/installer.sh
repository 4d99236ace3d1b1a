#!/bin/sh
# Builds the Windows installer from a Windows build: OUTDIR/hookelab-<version>-setup.exe, with
# the program stripped of its symbols.
#   installer.sh BUILD_DIR OUTDIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
exe=$out/stage/hookelab.exe
mkdir -p "$out/stage"
built=$(find "$build" -maxdepth 2 -name hookelab.exe | head -n 1)
[ -n "$built" ] || { echo "installer: no hookelab.exe in $build" >&2; exit 1; }
x86_64-w64-mingw32-strip -o "$exe" "$built"
size_kb=$(( ($(stat -c %s "$exe") + $(stat -c %s "$root/LICENSE") + 1023) / 1024 + 100 ))
setup=$out/hookelab-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DEXE="$exe" -DSRCDIR="$root" \
    -DOUTFILE="$setup" -DSIZE_KB="$size_kb" "$root/packaging/windows/hookelab.nsi"
echo "$setup"
