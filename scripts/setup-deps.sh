#!/bin/sh
# Installs the Debian packages the lab needs to build and test, or says how to.
# Further packages a step needs may be named as arguments.
set -eu
PACKAGES="g++ cmake ninja-build make qt6-base-dev libgl-dev libjpeg62-turbo-dev libxcb1-dev libmpfr-dev libgmp-dev strace $*"
find_missing() {
    missing=""
    for p in $PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
}
find_missing
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    # One install at a time: make test's stages run side by side, and apt-get update does not
    # wait for another one's lock. What the one before installed is then no longer missing.
    exec 9>/run/lock/hookelab-setup-deps.lock
    flock 9
    find_missing
    [ -z "$missing" ] && exit 0
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    # Wait for another install to let go of the package lock rather than fail.
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends $missing
else
    echo "Missing packages. Run: sudo apt-get install$missing" >&2
    exit 1
fi
