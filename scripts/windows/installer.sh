#!/bin/sh
# Builds the Windows packages from a Windows build, into OUTDIR:
#   hookelab-<version>-setup.exe     the NSIS installer, for all users or the current user;
#   hookelab-<version>.msi           the Windows Installer package, per machine;
#   hookelab-<version>-portable.zip  the program with its licences and a Russian README;
# each with the program stripped of its symbols and THIRD-PARTY-NOTICES.txt, made from the
# program's link map and the sources in OUTDIR/sources.
# Signing (scripts/windows/sign.sh): with HOOKELAB_SIGN_PFX the program, the installer, its
# uninstaller and the MSI are signed with that certificate; without it, with a throwaway test
# certificate made for this build (OUTDIR/sign/test.pem), which no one trusts; with
# HOOKELAB_SIGN_PFX=none not at all. OUTDIR/sign/mode says which ("own", "test" or "none").
#   installer.sh BUILD_DIR OUTDIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage" "$out/sign"
exe=$stage/hookelab.exe
notices=$stage/THIRD-PARTY-NOTICES.txt
built=$(find "$build" -maxdepth 2 -name hookelab.exe | head -n 1)
[ -n "$built" ] || { echo "installer: no hookelab.exe in $build" >&2; exit 1; }
x86_64-w64-mingw32-strip -o "$exe" "$built"
python3 "$here/notices.py" "$build/hookelab.map" "$out/sources" "$notices"

case ${HOOKELAB_SIGN_PFX:-} in
none) mode="none" ;;
"")
    mode="test"
    sh "$here/test-certificate.sh" "$out/sign"
    HOOKELAB_SIGN_PFX=$out/sign/test.pfx
    HOOKELAB_SIGN_PASSWORD_FILE=$out/sign/test.pass
    # The throwaway certificate needs no timestamp; none is asked for.
    HOOKELAB_SIGN_TIMESTAMP=
    export HOOKELAB_SIGN_PFX HOOKELAB_SIGN_PASSWORD_FILE HOOKELAB_SIGN_TIMESTAMP
    ;;
*)
    mode="own"
    [ -f "$HOOKELAB_SIGN_PFX" ] || { echo "installer: no certificate $HOOKELAB_SIGN_PFX" >&2; exit 1; }
    export HOOKELAB_SIGN_PFX
    ;;
esac
echo "$mode" >"$out/sign/mode"
sign() {
    [ "$mode" = none ] || sh "$here/sign.sh" "$@"
}
sign "$exe"

# The NSIS installer; makensis signs the uninstaller it writes into it.
size_kb=$((($(stat -c %s "$exe") + $(stat -c %s "$root/LICENSE") + $(stat -c %s "$notices") + 1023) / 1024 + 100))
setup=$out/hookelab-$version-setup.exe
set -- -DVERSION="$version" -DEXE="$exe" -DNOTICES="$notices" -DSRCDIR="$root" \
    -DOUTFILE="$setup" -DSIZE_KB="$size_kb"
[ "$mode" = none ] || set -- "$@" -DSIGN="sh $here/sign.sh"
makensis -V2 -INPUTCHARSET UTF8 "$@" "$root/packaging/windows/hookelab.nsi"
sign "$setup"

# The MSI.
msi=$out/hookelab-$version.msi
mkdir -p "$stage/msi"
cp "$exe" "$notices" "$stage/msi/"
cp "$root/LICENSE" "$stage/msi/LICENSE.txt"
sh "$here/msi.sh" "$stage/msi" "$version" "$msi"
sign "$msi"

# The portable zip: one folder, the README in UTF-8 with a byte-order mark and CRLF line ends
# for Notepad, every file dated to the last commit so that the same sources give the same zip.
name=hookelab-$version-portable
zip=$out/$name.zip
mkdir -p "$stage/zip/$name"
cp "$exe" "$notices" "$stage/zip/$name/"
cp "$root/LICENSE" "$stage/zip/$name/LICENSE.txt"
{
    printf '\357\273\277'
    sed 's/$/\r/' "$root/packaging/windows/README-portable.txt"
} >"$stage/zip/$name/README.txt"
stamp=$(git -C "$root" log -1 --format=%cI 2>/dev/null || echo 2026-01-01T00:00:00Z)
find "$stage/zip" -exec touch -d "$stamp" {} +
rm -f "$zip"
(cd "$stage/zip" && find "$name" | LC_ALL=C sort | zip -q -X -9 "$zip" -@)

echo "$setup"
echo "$msi"
echo "$zip"
