#!/bin/sh
# The Windows packages checked under Wine, in a fresh prefix of their own
# (build/windows/wine-packages), the way a school's administrator would use them:
#   - the signatures of every file signed, checked with osslsigncode against the certificate
#     they were made with (and refused against another), and signing that goes on without a
#     timestamp when the timestamp server cannot be reached;
#   - the installer for the current user and for all users, both silent, side by side: files,
#     Start-menu entries and program-list entries in place before and gone after, the installed
#     program started, each uninstaller removing its own mode's things and nothing of the
#     other's;
#   - the MSI installed and removed silently with msiexec, and replaced by a newer version;
#   - the portable zip unpacked and started, and its folder unchanged by the run;
#   - at the end, nothing of the lab left in the prefix: no files, no registry keys, no
#     temporary copy of an uninstaller, no empty folders.
#   packages-test.sh   (after build.sh)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
top=$root/build/windows
export WINEPREFIX="$top/wine-packages"
export WINEDEBUG=-all
unset DISPLAY
fail() {
    echo "windows package check: $*" >&2
    exit 1
}
rm -rf "$WINEPREFIX"
"$here/wine-run.sh" cmd /c exit 0 || fail "the fresh prefix could not be made (exit code $?)"
wineserver -w

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$top/app/CMakeCache.txt")
setup=$top/hookelab-$version-setup.exe
msi=$top/hookelab-$version.msi
zip=$top/hookelab-$version-portable.zip
user=$(id -un)
c=$WINEPREFIX/drive_c
user_dir=$c/users/$user/AppData/Local/Programs/Hookelab
user_menu="$c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
all_dir="$c/Program Files/Hookelab"
all_menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs"
shortcut="Лабораторная работа — закон Гука.lnk"
# in_registry HIVE KEY: whether the key is in system.reg (HKLM) or user.reg (HKCU).
in_registry() {
    grep -q -F "[$2]" "$WINEPREFIX/$1.reg"
}
uninstall_key='Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Hookelab'
run() {
    "$here/wine-run.sh" "$@" || fail "$* ended with exit code $?"
    wineserver -w
}
# starts EXE: the program starts and keeps running until it is stopped.
starts() {
    "$here/wine-run.sh" "$1" >"$top/packages-run.log" 2>&1 &
    started=$!
    sleep 8
    kill -0 "$started" 2>/dev/null || fail "$1 did not keep running (see $top/packages-run.log)"
    wineserver -k 2>/dev/null || true
    wait "$started" 2>/dev/null || true
}

# The signatures.
mode=$(cat "$top/sign/mode")
if [ "$mode" = none ]; then
    echo "windows package check: the packages are not signed (HOOKELAB_SIGN_PFX=none)"
else
    if [ "$mode" = test ]; then
        ca=$top/sign/test.pem
    else
        ca=${HOOKELAB_SIGN_CAFILE:-/etc/ssl/certs/ca-certificates.crt}
    fi
    other=$top/sign/other
    sh "$here/test-certificate.sh" "$other"
    # verify FILE: signed, and by the certificate of this build only.
    verify() {
        osslsigncode verify -in "$1" -CAfile "$ca" >"$top/sign/verify.log" 2>&1 ||
            fail "the signature of $1 does not verify against $ca: $(tail -n 5 "$top/sign/verify.log")"
        if [ "$mode" = test ] && osslsigncode verify -in "$1" -CAfile "$other/test.pem" >/dev/null 2>&1; then
            fail "the signature of $1 verifies against a certificate it was not made with"
        fi
    }
    verify "$top/stage/hookelab.exe"
    verify "$setup"
    verify "$msi"
fi
# A timestamp server that cannot be reached leaves the file signed without a timestamp,
# rather than failing the build.
mkdir -p "$top/sign/unreachable"
unsigned=$top/sign/unreachable/hookelab.exe
x86_64-w64-mingw32-strip -o "$unsigned" "$(find "$top/app" -maxdepth 2 -name hookelab.exe | head -n 1)"
sh "$here/test-certificate.sh" "$top/sign/unreachable"
HOOKELAB_SIGN_PFX=$top/sign/unreachable/test.pfx HOOKELAB_SIGN_PASSWORD_FILE=$top/sign/unreachable/test.pass \
    HOOKELAB_SIGN_TIMESTAMP=http://127.0.0.1:9/ sh "$here/sign.sh" "$unsigned" 2>"$top/sign/unreachable/sign.log" ||
    fail "signing failed when the timestamp server could not be reached: $(cat "$top/sign/unreachable/sign.log")"
grep -q 'signed without one' "$top/sign/unreachable/sign.log" || fail "sign.sh did not say the timestamp was left out"
osslsigncode verify -in "$unsigned" -CAfile "$top/sign/unreachable/test.pem" >/dev/null 2>&1 ||
    fail "the file signed without a timestamp does not verify"
rm -rf "$top/sign/unreachable"

# The current user's install, then the all-users one beside it.
[ ! -e "$user_dir" ] && [ ! -e "$all_dir" ] || fail "the fresh prefix already holds the lab"
! in_registry user "$uninstall_key" && ! in_registry system "$uninstall_key" ||
    fail "the fresh prefix already has a program-list entry for the lab"
run "$setup" /S
for f in hookelab.exe uninstall.exe LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$user_dir/$f" ] || fail "the current user's install has no $f in $user_dir"
done
[ -f "$user_menu/$shortcut" ] || fail "the current user's install made no Start-menu entry"
in_registry user "$uninstall_key" || fail "the current user's install made no program-list entry under HKCU"
! in_registry system "$uninstall_key" || fail "the current user's install wrote to HKLM"
[ ! -e "$all_dir" ] || fail "the current user's install wrote into Program Files"

[ "$mode" = none ] || verify "$user_dir/uninstall.exe"
[ "$mode" = none ] || verify "$user_dir/hookelab.exe"
# The program carries its icon, Russian version information and a manifest declaring
# per-monitor v2 DPI awareness at the invoking user's level.
resources=$(x86_64-w64-mingw32-windres -i "$user_dir/hookelab.exe" -O rc 2>/dev/null)
for r in 'RT_GROUP_ICON' '^1 VERSIONINFO' 'RT_MANIFEST' 'BLOCK "041904B0"' 'Translation", 0x419' \
    'FileDescription", L"\\x041b\\x0430\\x0431'; do
    echo "$resources" | grep -q "$r" || fail "the installed hookelab.exe has no $r in its resources"
done
manifest=$(x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$user_dir/hookelab.exe" /dev/stdout | tr -d '\0' | tr '\r\n' '  ')
for m in '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
    'level="asInvoker"'; do
    echo "$manifest" | grep -q -F "$m" || fail "the manifest of hookelab.exe does not hold $m"
done

# It is one file: it loads only DLLs of Windows itself, none of the toolchain's or Qt's.
foreign=$(x86_64-w64-mingw32-objdump -p "$user_dir/hookelab.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    grep -iE '^(lib|qt|jpeg|turbojpeg|zlib)' || true)
[ -z "$foreign" ] || fail "the installed hookelab.exe needs DLLs beside it: $foreign"

run "$setup" /S /AllUsers
for f in hookelab.exe uninstall.exe LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$all_dir/$f" ] || fail "the all-users install has no $f in $all_dir"
done
[ -f "$all_menu/$shortcut" ] || fail "the all-users install made no entry in the common Start menu"
in_registry system "$uninstall_key" || fail "the all-users install made no program-list entry under HKLM"
grep -A8 -F "[$uninstall_key]" "$WINEPREFIX/system.reg" | grep -q -F '"InstallLocation"="C:\\Program Files\\Hookelab"' ||
    fail "the all-users program-list entry does not name C:\\Program Files\\Hookelab"
starts "$all_dir/hookelab.exe"

# Each uninstaller takes away its own mode's install only; they are started by their Windows
# paths, as the program list starts them.
run 'C:\Program Files\Hookelab\uninstall.exe' /S
[ ! -e "$all_dir" ] || fail "the all-users uninstaller left $all_dir"
[ ! -e "$all_menu/$shortcut" ] || fail "the all-users uninstaller left the common Start-menu entry"
! in_registry system "$uninstall_key" || fail "the all-users uninstaller left the HKLM program-list entry"
! in_registry system 'Software\\Hookelab' || fail "the all-users uninstaller left HKLM\\Software\\Hookelab"
[ -f "$user_dir/hookelab.exe" ] && [ -f "$user_menu/$shortcut" ] && in_registry user "$uninstall_key" ||
    fail "the all-users uninstaller removed some of the current user's install"
starts "$user_dir/hookelab.exe"
run "C:\\users\\$user\\AppData\\Local\\Programs\\Hookelab\\uninstall.exe" /S
[ ! -e "$user_dir" ] || fail "the current user's uninstaller left $user_dir"
[ ! -e "$c/users/$user/AppData/Local/Programs" ] ||
    fail "the current user's uninstaller left the Programs folder it made"
[ ! -e "$user_menu/$shortcut" ] || fail "the current user's uninstaller left the Start-menu entry"
! in_registry user "$uninstall_key" || fail "the current user's uninstaller left the HKCU program-list entry"
! in_registry user 'Software\\Hookelab' || fail "the current user's uninstaller left HKCU\\Software\\Hookelab"

# The MSI: per machine, silently in and out, and a newer version replacing it.
upgrade_code=$(msiinfo export "$msi" Property | sed -n 's/^UpgradeCode\t//p' | tr -d '\r')
[ "$upgrade_code" = "{6B0E4C1F-3A57-4C2B-9E1D-8F2A6C7D5B31}" ] ||
    fail "the MSI's UpgradeCode is $upgrade_code, not the lab's fixed one"
[ "$(msiinfo export "$msi" Property | sed -n 's/^ALLUSERS\t//p' | tr -d '\r')" = 1 ] ||
    fail "the MSI does not install per machine (ALLUSERS=1)"
# msi_entries: the lab's program-list entries made by Windows Installer (keys named by a
# product code; Wine writes the Russian name as \x escapes in its registry files).
msi_entries() {
    python3 - "$WINEPREFIX/system.reg" <<'PY'
import re, sys
key, n = "", 0
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if line.startswith("["):
        key = line
    elif re.search(r"CurrentVersion\\\\Uninstall\\\\\{", key) and line.startswith('"DisplayName"='):
        name = re.sub(r"\\x([0-9a-fA-F]{1,4})", lambda m: chr(int(m.group(1), 16)), line.strip())
        n += name == '"DisplayName"="Лабораторная работа: закон Гука"'
print(n)
PY
}
# Wine's Windows Installer puts ProgramMenuFolder in the user's Start menu even for a
# per-machine package (Windows puts it in the common one), so either is taken here.
msi_shortcut() {
    if [ -f "$all_menu/$shortcut" ]; then
        echo "$all_menu/$shortcut"
    elif [ -f "$user_menu/$shortcut" ]; then
        echo "$user_menu/$shortcut"
    fi
}
run msiexec /i "Z:$(echo "$msi" | tr / '\\')" /qn
for f in hookelab.exe LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$all_dir/$f" ] || fail "the MSI did not install $f into $all_dir"
done
[ -n "$(msi_shortcut)" ] || fail "the MSI made no Start-menu entry"
[ "$(msi_entries)" = 1 ] || fail "the MSI made $(msi_entries) program-list entries, not one"
starts "$all_dir/hookelab.exe"
newer=$top/stage/msi-newer
rm -rf "$newer"
cp -r "$top/stage/msi" "$newer"
sh "$here/msi.sh" "$newer" 99.0.0 "$newer/hookelab-newer.msi"
run msiexec /i "Z:$(echo "$newer/hookelab-newer.msi" | tr / '\\')" /qn
grep -q -F '"DisplayVersion"="99.0.0"' "$WINEPREFIX/system.reg" || fail "the newer MSI did not install"
[ "$(msi_entries)" = 1 ] || fail "after the upgrade there are $(msi_entries) program-list entries, not one"
! grep -q -F "\"DisplayVersion\"=\"$version\"" "$WINEPREFIX/system.reg" ||
    fail "the newer MSI left version $version installed beside it"
run msiexec /x "Z:$(echo "$newer/hookelab-newer.msi" | tr / '\\')" /qn
[ ! -e "$all_dir" ] || fail "msiexec /x left $all_dir"
[ -z "$(msi_shortcut)" ] || fail "msiexec /x left the Start-menu entry"
! grep -q -F '"DisplayVersion"="99.0.0"' "$WINEPREFIX/system.reg" || fail "msiexec /x left the program-list entry"
! in_registry system 'Software\\Hookelab\\Msi' || fail "msiexec /x left HKLM\\Software\\Hookelab\\Msi"

# The portable zip: unpacked anywhere, started, and its folder as it was.
portable=$c/portable
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
folder=$portable/hookelab-$version-portable
for f in hookelab.exe LICENSE.txt THIRD-PARTY-NOTICES.txt README.txt; do
    [ -f "$folder/$f" ] || fail "the portable zip has no $f"
done
[ "$mode" = none ] || verify "$folder/hookelab.exe"
before=$(cd "$folder" && find . -exec stat -c '%n %s %Y' {} + | sort)
starts "$folder/hookelab.exe"
[ "$(cd "$folder" && find . -exec stat -c '%n %s %Y' {} + | sort)" = "$before" ] ||
    fail "the portable program changed its folder"
rm -rf "$portable"

# Nothing of the lab is left in the prefix.
left=$(find "$c" \( -iname '*hookelab*' -o -iname '~nsu*' -o -iname "$shortcut" \) 2>/dev/null || true)
[ -z "$left" ] || fail "left behind: $left"
[ ! -e "$c/users/$user/AppData/Local/Programs" ] || fail "left behind: an empty AppData\\Local\\Programs"
! grep -q -i 'hookelab' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" ||
    fail "left behind in the registry: $(grep -i -h 'hookelab' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | head -n 5)"
echo "windows package check: $(basename "$setup") for the current user and for all users," \
    "$(basename "$msi") with an upgrade, and $(basename "$zip"): installed, started and removed" \
    "without a trace; signatures: $mode"
