#!/bin/sh
# Checks every ELF file of the unpacked portable program in DIR: that it asks for no glibc
# symbol version newer than 2.31 (Debian 11, Ubuntu 20.04), that each library it needs is one
# shipped in DIR/lib or one of the system's own (scripts/portable/system-libs), and that its run
# path points only inside DIR. Names every file that fails and exits 1.
#
#   scripts/portable/check-elf.sh DIR
set -eu
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
max=2.31
system=$(grep -v '^#' "$here/system-libs")
shipped=$(ls "$dir/lib")
failed=0
count=0
for f in $(find "$dir" -type f | sort); do
    [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    count=$((count + 1))
    name=${f#"$dir"/}
    newest=$(objdump -p "$f" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -n 1)
    if [ -n "$newest" ] && [ "$(printf '%s\n%s\n' "$newest" "$max" | sort -V | tail -n 1)" != "$max" ]; then
        echo "check-elf: $name needs glibc $newest (at most $max), for" \
            "$(objdump -T "$f" | awk -v v="(GLIBC_$newest)" 'index($0, v) { print $NF }' | head -n 5 | tr '\n' ' ')" >&2
        failed=1
    fi
    for soname in $(readelf -d "$f" | sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]/\1/p'); do
        if ! echo "$system" | grep -qxF "$soname" && ! echo "$shipped" | grep -qxF "$soname"; then
            echo "check-elf: $name needs $soname, which is neither shipped nor the system's" >&2
            failed=1
        fi
    done
    runpath=$(readelf -d "$f" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    case $runpath in
    '' | '$ORIGIN' | '$ORIGIN/lib' | '$ORIGIN/../../lib') ;;
    *) echo "check-elf: $name has the run path $runpath, outside the program's folder" >&2; failed=1 ;;
    esac
done
[ "$count" -gt 0 ] || { echo "check-elf: no ELF file in $dir" >&2; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "check-elf: $count ELF files, none needs glibc newer than $max or a library beyond the shipped and the system's"
