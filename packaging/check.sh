#!/bin/sh
# Builds the Debian package and the RPM and checks them: desktop-file-validate, appstreamcli
# validate, lintian --pedantic, hardening-check on the packaged binary, no dependency on one
# exact Qt, rpmlint, and that both packages hold the same files. Exits non-zero if any of them
# fails (lintian: on any warning; informational and pedantic tags are shown but pass;
# desktop-file-validate: on any hint too).
# Run from anywhere; PRESET picks the build (default ci).
set -eu
cd "$(dirname "$0")/.."
PRESET=${PRESET:-ci}
APP_ID=org.hookelab.Hookelab

# The validators, dpkg-shlibdeps and rpmbuild (which CPack needs), as Debian packages.
sh scripts/setup-deps.sh desktop-file-utils appstream lintian dpkg-dev devscripts rpm rpmlint cpio

rm -f build/"$PRESET"/hookelab_*.deb build/"$PRESET"/hookelab-*.rpm
make --no-print-directory package PRESET="$PRESET"
set -- build/"$PRESET"/hookelab_*.deb
deb=$1
set -- build/"$PRESET"/hookelab-*.rpm
rpm=$1
[ -f "$deb" ] || { echo "check: no Debian package was built" >&2; exit 1; }
[ -f "$rpm" ] || { echo "check: no RPM was built" >&2; exit 1; }

failed=""
echo "== desktop-file-validate $APP_ID.desktop"
# It exits 0 on hints; a hint (such as two main categories) counts here.
out=$(desktop-file-validate "packaging/$APP_ID.desktop" 2>&1) || failed="$failed desktop-file-validate"
if [ -n "$out" ]; then
    echo "$out"
    case $failed in *desktop-file-validate*) ;; *) failed="$failed desktop-file-validate" ;; esac
fi
# The metainfo as installed, against the desktop entry and icons beside it in the package.
contents=build/"$PRESET"/deb-contents
rm -rf "$contents"
dpkg-deb -x "$deb" "$contents"
echo "== appstreamcli validate-tree --no-net (the package's files)"
appstreamcli validate-tree --no-net "$contents" || failed="$failed appstreamcli"
echo "== lintian --pedantic $deb"
# lintian warns when run as root (as in CI containers); that warning is not about the package.
lintian --pedantic --fail-on error,warning --info "$deb" || failed="$failed lintian"

# Debian 12's dpkg-buildflags asks for no control-flow protection (CET), and its start files
# carry no CET note, so no program built there has one (dpkg's own neither): that check is off.
echo "== hardening-check (the packaged binary)"
hardening-check --nocfprotection "$contents/usr/bin/hookelab" || failed="$failed hardening-check"

# Only Qt's public API, so that any Qt 6 from 6.4 on serves: no dependency on one exact Qt build.
echo "== no exact-Qt dependency"
deb_depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $deb_depends"
rpm_requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
case $deb_depends in *qt6-base-abi*) echo "the .deb depends on one exact Qt" >&2; failed="$failed exact-qt" ;; esac
if echo "$rpm_requires" | grep -q PRIVATE_API; then
    echo "the RPM requires Qt's private API:" >&2
    echo "$rpm_requires" | grep PRIVATE_API >&2
    failed="$failed exact-qt"
fi

echo "== rpmlint $rpm"
rpmlint -c packaging/rpmlint.toml "$rpm" || failed="$failed rpmlint"

# The same files in both packages: paths of everything but directories, with their modes.
echo "== the same files in $deb and $rpm"
list=build/"$PRESET"/package-files
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $1, $6 }' | sort >"$list.deb"
rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" 2>/dev/null | awk '$1 !~ /^d/' |
    sort >"$list.rpm"
if diff -u "$list.deb" "$list.rpm"; then
    echo "$(wc -l <"$list.deb") files in each"
else
    failed="$failed file-lists"
fi
# And the same contents: the RPM's files extracted beside the .deb's and compared.
rpm_contents=build/"$PRESET"/rpm-contents
rm -rf "$rpm_contents"
mkdir -p "$rpm_contents"
(cd "$rpm_contents" && rpm2cpio "../$(basename "$rpm")" | cpio -idm --quiet)
diff -r "$contents/usr" "$rpm_contents/usr" || failed="$failed file-contents"

if [ -n "$failed" ]; then
    echo "check: errors from:$failed" >&2
    exit 1
fi
echo "check: $deb and $rpm pass all checks"
