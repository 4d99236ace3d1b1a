#!/bin/sh
# Makes a Debian 11 (bullseye) root from Debian's mirror with debootstrap, or reuses the one
# made before from the same recipe and package list. Prints its path.
#
#   scripts/portable/root.sh build   the tools and libraries the portable build compiles with
#   scripts/portable/root.sh run     nothing beyond the system libraries the portable build may
#                                    take from the system, to start it in
#
# Roots live outside the clone, in ${HOOKELAB_CACHE:-~/.cache/hookelab}/portable/, shared by every
# clone on the machine; a lock lets one clone make a root while the others wait. Debian 11 gets
# only security updates now, so a root is kept until its recipe or list changes; the older ones
# go once no run holds them (a run holds ROOT.inuse shared while it works in ROOT).
set -eu
kind=${1:-}
here=$(cd "$(dirname "$0")" && pwd)
cache=${HOOKELAB_CACHE:-$HOME/.cache/hookelab}/portable
case $kind in
build)
    # The compiler, CMake 3.18 and Ninja; what Qt's base module builds against (X11 and its
    # xcb libraries, xkbcommon, fontconfig, FreeType, D-Bus and the AT-SPI headers for the
    # screen readers' bridge; perl for Qt's header tool); the
    # lab's libjpeg-turbo; dpkg-buildflags for the hardening flags; patchelf for the run paths.
    PACKAGES="g++ cmake ninja-build make pkg-config perl patchelf file binutils dpkg-dev
libjpeg62-turbo-dev libx11-dev libx11-xcb-dev libxcb1-dev libxkbcommon-dev libxkbcommon-x11-dev
libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render-util0-dev
libxcb-render0-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-sync-dev libxcb-xfixes0-dev
libxcb-xinerama0-dev libxcb-xkb-dev libxcb-util-dev libfontconfig1-dev libfreetype6-dev
libdbus-1-dev libatspi2.0-dev"
    ;;
run)
    # What every X11 desktop has, and the portable build may need from the system.
    PACKAGES="libx11-6 libx11-xcb1 libxcb1 libxkbcommon-x11-0 libfontconfig1 libfreetype6
libdbus-1-3"
    ;;
*)
    echo "usage: $0 build|run" >&2
    exit 2
    ;;
esac

[ "$(id -u)" -eq 0 ] || { echo "portable: making and entering the root needs root" >&2; exit 1; }
sh "$here/../setup-deps.sh" debootstrap >&2

# shellcheck disable=SC2086 # one package a word
key=$({ printf '%s\n' $PACKAGES; cat "$0"; } | sha256sum | cut -c1-12)
root=$cache/bullseye-$kind-$key
mkdir -p "$cache"
exec 9>"$cache/bullseye-$kind.lock"
flock 9
if [ ! -e "$root/.complete" ]; then
    mirror=http://deb.debian.org/debian
    log=$root.log
    echo "Making a Debian 11 root ($kind) from $mirror in $root (log: $log)" >&2
    rm -rf "$root"
    # shellcheck disable=SC2086,SC2116 # the list as one line of words
    if ! {
        debootstrap --variant=minbase bullseye "$root" "$mirror" &&
            # With its updates and security updates: the libraries go out with the program.
            printf 'deb %s %s main\n' "$mirror" bullseye "$mirror" bullseye-updates \
                "${mirror%/debian}/debian-security" bullseye-security >"$root/etc/apt/sources.list" &&
            chroot "$root" sh -c "export DEBIAN_FRONTEND=noninteractive &&
                apt-get update -qq &&
                apt-get upgrade -y -qq &&
                apt-get install -y -qq --no-install-recommends $(echo $PACKAGES) &&
                apt-get clean"
    } >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "portable: could not make the Debian 11 root; the whole log is $log" >&2
        exit 1
    fi
    touch "$root/.complete"
    for old in "$cache/bullseye-$kind-"*; do
        case $old in "$root" | *.log | *.inuse) continue ;; esac
        [ -d "$old" ] || continue
        if flock -n -x "$old.inuse" rm -rf "$old" "$old.log"; then rm -f "$old.inuse"; fi
    done
fi
echo "$root"
