#!/bin/sh
# Builds Qt's base module for the portable build inside the Debian 11 build root, from Debian's
# qt6-base source package (fetched with apt-get source, as for the Windows build), or reuses the
# one built before. Prints its prefix.
#
#   scripts/portable/qt.sh ROOT [JOBS]
#
# The build goes into ${HOOKELAB_CACHE:-~/.cache/hookelab}/portable/qt6-base-<key>, outside the
# clone so that every clone on the machine and CI reuse it; the key is made of the source
# version, the recipe (qt6-base.sh) and the build root (its own key names its recipe and
# packages), never of the date. A lock keeps two clones from building it at once; the older
# builds are removed once a new one is done.
set -eu
root=$1
jobs=${2:-6}
here=$(cd "$(dirname "$0")" && pwd)
clone=$(cd "$here/../.." && pwd)
cache=${HOOKELAB_CACHE:-$HOME/.cache/hookelab}/portable
sources=$clone/build/portable/sources
src=$(sh "$here/../windows/fetch-sources.sh" "$sources" qt6-base)
key=$({ cat "$sources/qt6-base.fetched" "$here/qt6-base.sh"; basename "$root"; } | sha256sum | cut -c1-12)
prefix=$cache/qt6-base-$key
mkdir -p "$cache"
exec 9>"$cache/qt6-base.lock"
flock 9
if [ ! -f "$prefix/.done" ]; then
    work=$prefix.build
    log=$prefix.log
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix"
    echo "Building Qt's base module $(cat "$sources/qt6-base.fetched") in the Debian 11 root (log: $log)" >&2
    start=$(date +%s)
    if ! sh "$here/enter.sh" "$root" env src="$src" prefix="$prefix" work="$work" jobs="$jobs" \
        sh -eu "$here/qt6-base.sh" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "portable: Qt's base module failed; see $log" >&2
        exit 1
    fi
    rm -rf "$work"
    touch "$prefix/.done"
    echo "  Qt's base module: $(($(date +%s) - start)) s" >&2
    for old in "$cache/qt6-base-"*; do
        case $old in "$prefix" | "$prefix.log" | *.lock) ;; *) rm -rf "$old" ;; esac
    done
fi
echo "$prefix"
