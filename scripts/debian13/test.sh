#!/bin/sh
# The lab on Debian 13 and its Qt 6.8, from this clone: built in a Debian 13 root
# (scripts/debian13/root.sh), its offscreen suite run there, the desktop tests (the lab on X
# desktops of classroom sizes, the photo windows) run there against Xvfb servers and openbox
# started on this machine, and its Debian 13 package built there and checked with lintian and
# appstreamcli.
#
#   scripts/debian13/test.sh [JOBS]
#
# The build goes to build/debian13/, the package to build/debian13/hookelab_<version>_amd64.deb.
set -eu
cd "$(dirname "$0")/../.."
jobs=${1:-6}
build=build/debian13
here=$(pwd)

sh scripts/setup-deps.sh xvfb openbox
root=$(sh scripts/debian13/root.sh)
# Held while this run works in the root, so that no other run removes it as an old one.
exec 8>"$root.inuse"
flock -s 8
[ -e "$root/.complete" ] || root=$(sh scripts/debian13/root.sh)
in_root() { sh scripts/debian13/enter.sh "$root" "$@"; }

echo "== Debian 13: $(in_root sh -c 'dpkg-query -W -f "Qt \${Version}" libqt6core6t64')"
in_root cmake --preset ci -B "$build" -DHOOKELAB_TOOLS=OFF >/dev/null
in_root cmake --build "$build" -j"$jobs"

failed=""
echo "== Debian 13: the offscreen suite"
in_root ctest --test-dir "$build" -L offscreen -j2 --output-on-failure || failed="$failed offscreen"

# The desktop tests' programs, each run inside the root by a script outside it that the
# desktop scripts start as they would start the program itself.
mkdir -p "$build/in-root"
for program in x11_fit_check test_photo_window_desktop; do
    cat >"$build/in-root/$program" <<EOF_WRAPPER
#!/bin/sh
exec sh "$here/scripts/debian13/enter.sh" "$root" "$here/$build/tests/$program" "\$@"
EOF_WRAPPER
    chmod +x "$build/in-root/$program"
done
echo "== Debian 13: the lab on X desktops"
sh tests/x11/run.sh "$build/in-root/x11_fit_check" || failed="$failed x11_fit"
for screen in "1280x1024 30,0,0,0" "640x480 0,24,0,0"; do
    # shellcheck disable=SC2086 # size and margins as two words
    set -- $screen
    echo "== Debian 13: the photo windows on a $1 desktop"
    sh scripts/with-desktop.sh --size "$1" --margins "$2" -- \
        env QT_QPA_PLATFORM=xcb "$build/in-root/test_photo_window_desktop" ||
        failed="$failed photo-window-desktop-$1"
done

echo "== Debian 13: the package"
rm -f "$build"/hookelab_*.deb
in_root sh -c "cd $build && cpack -G DEB >/dev/null"
set -- "$build"/hookelab_*.deb
deb=$1
if [ -f "$deb" ]; then
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # Debian 13's Qt libraries carry the 64-bit time_t names; no dependency on one exact Qt.
    case $depends in *libqt6core6t64*) ;; *) echo "not Debian 13's Qt libraries" >&2; failed="$failed depends" ;; esac
    case $depends in *qt6-base-abi*) echo "depends on one exact Qt" >&2; failed="$failed depends" ;; esac
    # Debian 13's AppStream validator warns of the metainfo's missing homepage, which stays out
    # while the lab has no public address (Debian 12's takes it as it is). Every other finding
    # of it fails, so its lintian tag is left to this check. lintian warns when run as root;
    # that warning is not about the package.
    contents=$build/deb-contents
    rm -rf "$contents"
    dpkg-deb -x "$deb" "$contents"
    appstream=$(in_root appstreamcli validate-tree --no-net "$contents" 2>&1) || true
    echo "$appstream"
    if echo "$appstream" | grep -E '^ *[EW]:' | grep -qv 'url-homepage-missing'; then
        failed="$failed appstreamcli"
    fi
    in_root lintian --pedantic --fail-on error,warning --info \
        --suppress-tags appstream-metadata-validation-failed "$deb" || failed="$failed lintian"
else
    echo "no Debian 13 package was built" >&2
    failed="$failed package"
fi

if [ -n "$failed" ]; then
    echo "debian13: errors from:$failed" >&2
    exit 1
fi
echo "debian13: the build, the offscreen suite, the desktop tests and $deb pass"
