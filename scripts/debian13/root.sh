#!/bin/sh
# Makes a Debian 13 (trixie) root with what the lab needs to build and test, from Debian's
# mirror with debootstrap, or reuses the one made today with the same packages. Prints its path.
#
#   scripts/debian13/root.sh
#
# Roots live outside the clone, in ${HOOKELAB_CACHE:-~/.cache/hookelab}/, so that every clone on
# the machine shares them; a lock lets one clone make a root while the others wait. A root is
# named after the day it was made and its package list, so a new day (or a new list) makes a
# fresh one with the archive's updates, and the older ones are removed once no run holds them
# (a run holds ROOT.inuse shared while it works in ROOT).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cache=${HOOKELAB_CACHE:-$HOME/.cache/hookelab}
# The build, the offscreen tests, the xcb platform and the X tools the desktop tests ask, and the
# package's own tools: dpkg-shlibdeps for its dependencies and lintian to check it.
PACKAGES="g++ cmake ninja-build make qt6-base-dev qt6-qpa-plugins libgl-dev libjpeg62-turbo-dev
libxcb1-dev libmpfr-dev libgmp-dev x11-utils x11-xserver-utils xdotool dpkg-dev lintian file gzip"

[ "$(id -u)" -eq 0 ] || { echo "debian13: making and entering the root needs root" >&2; exit 1; }
sh "$here/../setup-deps.sh" debootstrap >&2

day=$(date -u +%Y%m%d)
# shellcheck disable=SC2086 # one package a word
key=$(printf '%s\n' $PACKAGES | sha256sum | cut -c1-12)
root=$cache/debian13-$day-$key
mkdir -p "$cache"
exec 9>"$cache/debian13.lock"
flock 9
if [ ! -e "$root/.complete" ]; then
    # The machine's own Debian mirror, as its apt entries name it.
    mirror=$(grep -hoE '(https?|file)://[^ ]*/debian/?( |$)' /etc/apt/sources.list \
        /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        head -n 1 | tr -d ' ') || true
    mirror=${mirror:-http://deb.debian.org/debian}
    log=$cache/debian13-$day-$key.log
    echo "Making a Debian 13 root from $mirror in $root (log: $log)" >&2
    rm -rf "$root"
    # shellcheck disable=SC2086,SC2116 # the list as one line of words
    if ! {
        debootstrap --variant=minbase trixie "$root" "$mirror" &&
            chroot "$root" sh -c "export DEBIAN_FRONTEND=noninteractive &&
                apt-get update -qq &&
                apt-get install -y -qq --no-install-recommends $(echo $PACKAGES) &&
                apt-get clean"
    } >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "debian13: could not make the root; the whole log is $log" >&2
        exit 1
    fi
    touch "$root/.complete"
    # Older roots are of no further use once no run is working in them.
    for old in "$cache"/debian13-*; do
        case $old in "$root" | *.log | *.inuse | *.lock) continue ;; esac
        [ -d "$old" ] || continue
        if flock -n -x "$old.inuse" rm -rf "$old" "$old.log"; then rm -f "$old.inuse"; fi
    done
fi
echo "$root"
