#!/bin/sh
# Builds the Debian package and checks it and its desktop files: desktop-file-validate,
# appstreamcli validate and lintian. Exits non-zero if any of them reports an error (hints,
# informational tags and warnings are shown but pass). Run from anywhere; PRESET picks the
# build (default ci).
set -eu
cd "$(dirname "$0")/.."
PRESET=${PRESET:-ci}
APP_ID=org.hookelab.Hookelab

# The validators and dpkg-shlibdeps (which CPack needs for the dependencies), as Debian packages.
sh scripts/setup-deps.sh desktop-file-utils appstream lintian dpkg-dev

rm -f build/"$PRESET"/hookelab_*.deb
make --no-print-directory package PRESET="$PRESET"
set -- build/"$PRESET"/hookelab_*.deb
deb=$1
[ -f "$deb" ] || { echo "check: no package was built" >&2; exit 1; }

failed=""
echo "== desktop-file-validate $APP_ID.desktop"
desktop-file-validate "packaging/$APP_ID.desktop" || failed="$failed desktop-file-validate"
# The metainfo as installed, against the desktop entry and icons beside it in the package.
contents=build/"$PRESET"/deb-contents
rm -rf "$contents"
dpkg-deb -x "$deb" "$contents"
echo "== appstreamcli validate-tree --no-net (the package's files)"
appstreamcli validate-tree --no-net "$contents" || failed="$failed appstreamcli"
echo "== lintian $deb"
# lintian warns when run as root (as in CI containers); that warning is not about the package.
lintian --fail-on error --info "$deb" || failed="$failed lintian"

if [ -n "$failed" ]; then
    echo "check: errors from:$failed" >&2
    exit 1
fi
echo "check: $deb passes all three validators"
