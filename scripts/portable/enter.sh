#!/bin/sh
# Runs a command inside a Debian 11 root (scripts/portable/root.sh), with the clone and the
# portable cache (where Qt is built) at their own paths and the machine's /tmp (and so its X
# servers' sockets and authority files) shared with it.
#
#   scripts/portable/enter.sh ROOT command args…
#
# The mounts are made in a mount namespace of the command's own, so they go with it and the
# shared root is never left with anything mounted in it.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 ROOT command args…" >&2; exit 2; }
root=$1
shift
clone=$(cd "$(dirname "$0")/../.." && pwd)
cache=${HOOKELAB_CACHE:-$HOME/.cache/hookelab}/portable
mkdir -p "$root$clone" "$root$cache" "$cache"
exec unshare --mount --propagation private sh -eu -c '
    root=$1 clone=$2 cache=$3
    shift 3
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount --rbind /tmp "$root/tmp"
    mount --bind "$clone" "$root$clone"
    mount --bind "$cache" "$root$cache"
    exec chroot "$root" env -C "$clone" HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@"
' sh "$root" "$clone" "$cache" "$@"
