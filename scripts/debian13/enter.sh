#!/bin/sh
# Runs a command inside the Debian 13 root, with the clone at its own path and the machine's
# /tmp (and so its X servers' sockets and their authority files) shared with it.
#
#   scripts/debian13/enter.sh ROOT command args…
#
# The mounts are made in a mount namespace of the command's own, so they go with it and the
# shared root is never left with anything mounted in it.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 ROOT command args…" >&2; exit 2; }
root=$1
shift
clone=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$root$clone"
exec unshare --mount --propagation private sh -eu -c '
    root=$1 clone=$2
    shift 2
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount --rbind /tmp "$root/tmp"
    mount --bind "$clone" "$root$clone"
    cd "$root$clone"
    exec chroot "$root" env -C "$clone" HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@"
' sh "$root" "$clone" "$@"
