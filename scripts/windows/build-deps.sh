#!/bin/sh
# Cross-builds the libraries the Windows build links statically, from Debian's source packages:
# libjpeg-turbo and Qt's base module for the program, GMP and MPFR for the tests. Each goes into
# <cache>/<name>-<key>, the key made of its source version, its recipe (deps/<name>.sh) and the
# toolchain file, so a library is rebuilt only when one of them changes. The cache lies outside
# the clone, in $HOOKELAB_CACHE or else ~/.cache/hookelab (the user's cache directory), so every
# clone on the machine, CI's included, reuses what one of them built; a lock keeps two builds
# from making the same library at once.
# Prints build/windows/deps, where <deps>/<name> links to each library's prefix.
#   build-deps.sh [JOBS]
set -eu
jobs=${1:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
top=$root/build/windows
toolchain=$here/mingw-w64.cmake
deps=$top/deps
cache=${HOOKELAB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hookelab}/windows
mkdir -p "$cache" "$deps"
exec 9>"$cache/.lock"
flock 9

libs="libjpeg-turbo qt6-base gmp mpfr4"
# shellcheck disable=SC2086
srcs=$(sh "$here/fetch-sources.sh" "$top/sources" $libs)

i=0
for name in $libs; do
    i=$((i + 1))
    src=$(echo "$srcs" | sed -n "${i}p")
    key=$(cat "$top/sources/$name.fetched" "$here/deps/$name.sh" "$toolchain" | sha256sum | cut -c1-12)
    prefix=$cache/$name-$key
    if [ ! -f "$prefix/.done" ]; then
        rm -rf "$prefix"
        work=$cache/$name-$key.build
        rm -rf "$work"
        mkdir -p "$prefix"
        log=$prefix.log
        echo "Building $name $(cat "$top/sources/$name.fetched") for Windows (log: $log)" >&2
        start=$(date +%s)
        if ! (set -eu; . "$here/deps/$name.sh") >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "build-deps: $name failed; see $log" >&2
            exit 1
        fi
        rm -rf "$work"
        touch "$prefix/.done"
        echo "  $name: $(($(date +%s) - start)) s" >&2
    fi
    # A stable name for each library's current build; older builds of it go.
    ln -sfn "$prefix" "$deps/$name"
    for old in "$cache/$name-"*; do
        case $old in
        "$prefix" | "$prefix.log") ;;
        *) rm -rf "$old" ;;
        esac
    done
done
echo "$deps"
