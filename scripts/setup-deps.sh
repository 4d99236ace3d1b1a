#!/bin/sh
# Installs the Debian packages the lab needs to build and test, or says how to.
# Further packages a step needs may be named as arguments.
set -eu
PACKAGES="g++ cmake ninja-build make qt6-base-dev libgl-dev libjpeg62-turbo-dev libxcb1-dev libmpfr-dev libgmp-dev strace $*"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    # Wait for another install to let go of the package lock rather than fail.
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends $missing
else
    echo "Missing packages. Run: sudo apt-get install$missing" >&2
    exit 1
fi
