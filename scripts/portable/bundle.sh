#!/bin/sh
# Gathers the portable program in the Debian 11 build root: the program, the xcb platform
# plugin, and every library they need that the target systems do not all have, found by
# following the libraries' NEEDED entries and stopping at the system's own (system-libs).
# Each file gets a run path to the libraries beside it. Writes DIR.bundled: each bundled
# library with the Debian package it came from ("qt6-base" for Qt's own), its source package
# and version, and copies the packages' copyright files into DIR.copyright/.
#
#   scripts/portable/bundle.sh QT_PREFIX PROGRAM DIR    (inside the build root)
set -eu
qt=$1
program=$2
dir=$3
here=$(cd "$(dirname "$0")" && pwd)
system=$(grep -v '^#' "$here/system-libs")

rm -rf "$dir" "$dir.copyright"
mkdir -p "$dir/lib" "$dir/plugins/platforms" "$dir.copyright"
cp "$program" "$dir/hookelab"
cp "$qt/plugins/platforms/libqxcb.so" "$dir/plugins/platforms/"

is_system() { echo "$system" | grep -qxF "$1"; }
find_lib() {
    for d in "$qt/lib" /lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu; do
        [ -e "$d/$1" ] && { echo "$d/$1"; return 0; }
    done
    echo "bundle: $1 is needed but not found in the build root" >&2
    exit 1
}
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]/\1/p'; }

: >"$dir.bundled"
added=1
while [ "$added" -eq 1 ]; do
    added=0
    for elf in "$dir/hookelab" "$dir"/plugins/platforms/*.so "$dir"/lib/*; do
        [ -e "$elf" ] || continue
        for soname in $(needed "$elf"); do
            if is_system "$soname" || [ -e "$dir/lib/$soname" ]; then continue; fi
            path=$(find_lib "$soname")
            cp -L "$path" "$dir/lib/$soname"
            added=1
            case $path in
            "$qt"/*) printf '%s\tqt6-base\tqt6-base\t-\n' "$soname" >>"$dir.bundled" ;;
            *)
                # dpkg knows the file under /usr/lib or /lib, whichever its package names.
                pkg=$(dpkg-query -S "$path" 2>/dev/null || dpkg-query -S "/usr$path" 2>/dev/null ||
                    dpkg-query -S "${path#/usr}") || { echo "bundle: no package owns $path" >&2; exit 1; }
                pkg=${pkg%%:*}
                dpkg-query -W -f="$soname\t\${Package}\t\${source:Package}\t\${source:Version}\n" "$pkg" \
                    >>"$dir.bundled"
                cp "/usr/share/doc/$pkg/copyright" "$dir.copyright/$pkg"
                ;;
            esac
        done
    done
done

for elf in "$dir/hookelab" "$dir"/plugins/platforms/*.so "$dir"/lib/*; do
    strip --strip-unneeded "$elf"
done
patchelf --set-rpath '$ORIGIN/lib' "$dir/hookelab"
patchelf --set-rpath '$ORIGIN/../../lib' "$dir"/plugins/platforms/*.so
for lib in "$dir"/lib/*; do patchelf --set-rpath '$ORIGIN' "$lib"; done
