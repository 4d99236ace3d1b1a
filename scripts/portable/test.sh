#!/bin/sh
# The portable program started on a bare Debian 11: the tarball of `make portable` unpacked
# and its ELF files checked again (check-elf.sh), then the program started in a Debian 11 root
# that holds nothing beyond the system libraries it may take (scripts/portable/root.sh run), on
# an Xvfb server with openbox started on this machine, and walked to the test page
# (walk.sh), the pages compared with the lab's own offscreen renders (hookelab-shoot of the
# Debian 12 build in BUILD_DIR, build/ci by default).
#
#   scripts/portable/test.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/../.."
here=$(pwd)
out=$here/build/portable
version=$(sed -n 's/^project(hookelab VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=hookelab-$version-linux-x86_64
tarball=$out/$name.tar.gz
shoot=${1:-build/ci}/tools/shoot/hookelab-shoot
[ -f "$tarball" ] || { echo "portable-test: no $tarball; make portable first" >&2; exit 1; }
[ -x "$shoot" ] || { echo "portable-test: no $shoot; make build first" >&2; exit 1; }

sh scripts/setup-deps.sh xvfb openbox xdotool imagemagick >&2
root=$(sh scripts/portable/root.sh run)
exec 8>"$root.inuse"
flock -s 8
[ -e "$root/.complete" ] || root=$(sh scripts/portable/root.sh run)

test=$out/test
rm -rf "$test"
mkdir -p "$test"
tar -C "$test" -xzf "$tarball"
dir=$test/$name
for f in hookelab LICENSE.txt THIRD-PARTY-NOTICES.txt README.txt org.hookelab.Hookelab.desktop hookelab.png \
    plugins/platforms/libqxcb.so; do
    [ -e "$dir/$f" ] || { echo "portable-test: $name has no $f" >&2; exit 1; }
done
sh scripts/portable/check-elf.sh "$dir"

# The root has no Qt of any version to help.
qt_in_root=$(find "$root/usr" "$root/opt" -name 'libQt*' -o -name 'libqxcb*' | head -n 3)
[ -z "$qt_in_root" ] || { echo "portable-test: the Debian 11 root has Qt: $qt_in_root" >&2; exit 1; }

QT_QPA_PLATFORM=offscreen "$shoot" "$test/ref" >"$test/shoot.log" 2>&1 || { cat "$test/shoot.log" >&2; exit 1; }
sh scripts/with-desktop.sh --size 1920x1080 -- sh scripts/portable/walk.sh "$root" "$dir" "$test/ref" "$test/shots"
