#!/bin/sh
# The portable Linux program, from this clone: Qt's base module (scripts/portable/qt.sh) and the
# program built in a Debian 11 root (scripts/portable/root.sh), so that they ask for no glibc
# newer than 2.31; every library they need beyond the system's own gathered beside them
# (bundle.sh) and checked (check-elf.sh); the program's licence, the third-party notices, a
# README, the desktop entry and the icon added; all packed into
# build/portable/hookelab-<version>-linux-x86_64.tar.gz.
#
#   scripts/portable/build.sh [JOBS]
set -eu
cd "$(dirname "$0")/../.."
jobs=${1:-6}
here=$(pwd)
out=build/portable
version=$(sed -n 's/^project(hookelab VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=hookelab-$version-linux-x86_64
stage=$here/$out/stage/$name

# python3 for the notices; dpkg-dev and xz-utils for apt-get source.
sh scripts/setup-deps.sh python3 dpkg-dev xz-utils >&2
root=$(sh scripts/portable/root.sh build)
# Held while this run works in the root, so that no other run removes it as an old one.
exec 8>"$root.inuse"
flock -s 8
[ -e "$root/.complete" ] || root=$(sh scripts/portable/root.sh build)
in_root() { sh scripts/portable/enter.sh "$root" "$@"; }
qt=$(sh scripts/portable/qt.sh "$root" "$jobs")

echo "== portable: the program, with Debian 11's $(in_root sh -c 'cmake --version | head -n 1; g++ --version | head -n 1' | tr '\n' ' ')"
# Built afresh against another Qt: the old one's paths stay in CMake's cache.
if [ "$(cat "$out/app.qt" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$out/app"
    echo "$qt" >"$out/app.qt"
fi
# Debian 11's CMake 3.18 knows no presets: the ci preset's settings, spelled out.
in_root cmake -S "$here" -B "$out/app" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOOKELAB_WERROR=ON -DHOOKELAB_TESTS=OFF -DHOOKELAB_TOOLS=OFF -DCMAKE_PREFIX_PATH="$qt" >/dev/null
in_root cmake --build "$out/app" -j"$jobs"

in_root sh scripts/portable/bundle.sh "$qt" "$out/app/src/hookelab" "$stage"
in_root sh scripts/portable/check-elf.sh "$stage"

cp LICENSE "$stage/LICENSE.txt"
cp packaging/portable/README.txt "$stage/README.txt"
cp packaging/org.hookelab.Hookelab.desktop "$stage/"
cp assets/icon/hicolor/256x256/apps/hookelab.png "$stage/hookelab.png"
python3 scripts/portable/notices.py "$stage.bundled" "$stage.copyright" "$out/sources" \
    "$stage/THIRD-PARTY-NOTICES.txt"

tarball=$out/$name.tar.gz
# The same files give the same archive: fixed owners, order and times (the last commit's).
tar -C "$out/stage" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$(git log -1 --format=%ct)" -cf - "$name" | gzip -9n >"$tarball.new"
mv "$tarball.new" "$tarball"
echo "portable: $tarball ($(du -h "$tarball" | cut -f1))"
