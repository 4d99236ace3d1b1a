#!/bin/sh
# Builds the lab's MSI (packaging/windows/hookelab.wxs) with wixl from DIR, which holds
# hookelab.exe, LICENSE.txt and THIRD-PARTY-NOTICES.txt, as OUT for VERSION. wixl stores the
# database's strings in no code page, which holds no Cyrillic: the database is set to
# Windows-1251 after it, and the Russian texts are written into it then.
#   msi.sh DIR VERSION OUT
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dir=$(cd "$1" && pwd)
version=$2
out=$3
cp "$root/assets/icon/hookelab.ico" "$root/packaging/windows/hookelab.wxs" "$dir/"
rm -f "$out"
(cd "$dir" && wixl -a x64 -D Version="$version" -o "$out" hookelab.wxs)
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$dir/_ForceCodepage.idt"
msibuild "$out" -i "$dir/_ForceCodepage.idt"
# set TABLE COLUMN VALUE WHERE
set_text() {
    msibuild "$out" -q "UPDATE \`$1\` SET \`$2\` = '$3' WHERE $4"
}
set_text Property Value 'Лабораторная работа: закон Гука' "\`Property\` = 'ProductName'"
set_text Property Value 'Разработчики Hookelab' "\`Property\` = 'Manufacturer'"
set_text Shortcut Name 'hookelab|Лабораторная работа — закон Гука' "\`Shortcut\` = 'StartMenuShortcut'"
set_text LaunchCondition Description 'Уже установлена более новая версия лабораторной работы.' \
    "\`Condition\` = 'NOT WIX_DOWNGRADE_DETECTED'"
