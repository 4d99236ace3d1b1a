#!/bin/sh
# The program reads no files of its own, writes none and uses no network: runs the whole
# walkthrough (walkthrough.cpp) under strace and fails on
#   - any file opened for writing (or created, removed, renamed) and any directory made,
#   - any file opened for reading outside the system's libraries, Qt's own files and the fonts
#     (failed attempts count too: a program looking for its pictures on disk is as wrong as one
#     finding them),
#   - any socket but the display's, any program started.
#
#   tests/strace/run.sh path/to/strace_walkthrough
#
# It runs on the offscreen platform in a clean environment: an empty home, cache and config
# directory and an empty working directory, so that nothing found there (or written there, such
# as a fontconfig cache) could pass unnoticed, and the runtime directory Qt wants, made here.
set -eu

WALK=$1
command -v strace >/dev/null || { echo "strace is missing (apt-get install strace)" >&2; exit 1; }
WALK=$(cd "$(dirname "$WALK")" && pwd)/$(basename "$WALK")
EXE_DIR=$(dirname "$WALK")

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$TMP/home" "$TMP/cwd" "$TMP/trace"
mkdir -m 700 "$TMP/runtime"

# The sanitizers' settings pass through (a sanitized build of the walkthrough), but the leak
# check stays off: LeakSanitizer cannot run under ptrace, and leaks are the other tests' job.
SANITIZERS="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
[ -n "${UBSAN_OPTIONS:-}" ] && SANITIZERS="$SANITIZERS UBSAN_OPTIONS=$UBSAN_OPTIONS"

# -ff: one file per thread, so no call is split over two lines.
# shellcheck disable=SC2086
(cd "$TMP/cwd" && env -i $SANITIZERS PATH=/usr/bin:/bin HOME="$TMP/home" XDG_CACHE_HOME="$TMP/home/.cache" \
    XDG_CONFIG_HOME="$TMP/home/.config" XDG_DATA_HOME="$TMP/home/.local/share" \
    XDG_RUNTIME_DIR="$TMP/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    strace -ff -qq -s 512 -o "$TMP/trace/t" \
    -e trace=open,openat,openat2,creat,truncate,unlink,unlinkat,rename,renameat,renameat2,mkdir,mkdirat,rmdir,link,linkat,symlink,symlinkat,socket,connect,bind,execve,execveat \
    "$WALK" >"$TMP/out" 2>"$TMP/err") || {
    echo "the walkthrough failed:" >&2
    cat "$TMP/out" "$TMP/err" >&2
    exit 1
}
grep -q "reached the last page" "$TMP/out" || { echo "the walkthrough did not reach the end" >&2; exit 1; }

cat "$TMP"/trace/t.* | awk -v exe="$WALK" -v exedir="$EXE_DIR" -v home="$TMP/home" \
    -v runtime="$TMP/runtime" '
function starts(s, p) { return substr(s, 1, length(p)) == p }
# Files the program may open for reading, each for a reason:
function readable(p,    name) {
    # The dynamic linker: its cache and the shared libraries (also the hardware-specific
    # variants it probes for); Qt plugins, glibc gconv modules and locale data live here too.
    if (p == "/etc/ld.so.cache" || starts(p, "/lib/") || starts(p, "/usr/lib/")) return 1
    # glibc: locale aliases, read when the locale is set up at start.
    if (p == "/usr/share/locale/locale.alias") return 1
    # fontconfig (Qt'"'"'s font database on Linux): its configuration, the system font
    # directories it scans, its system cache, and the user caches it looks for (in the empty
    # home, so only looked for).
    if (starts(p, "/etc/fonts/") || starts(p, "/usr/share/fontconfig/")) return 1
    if (starts(p, "/usr/share/fonts") || starts(p, "/usr/local/share/fonts")) return 1
    if (starts(p, "/var/cache/fontconfig/")) return 1
    if (starts(p, home "/.cache/fontconfig/") || starts(p, home "/.fontconfig/")) return 1
    # Qt: its logging rules, looked for in its data directory and the config directories.
    if (p == "/usr/share/qt6/qtlogging.ini" || p == "/etc/xdg/QtProject/qtlogging.ini" ||
        p == home "/.config/QtProject/qtlogging.ini") return 1
    # Qt Gui opens this literal once (a resource path it probes as a file name); in the empty
    # working directory it finds nothing.
    if (p == ":/non-existent") return 1
    # The number of processors, for Qt'"'"'s and glibc'"'"'s thread pools.
    if (starts(p, "/sys/devices/system/cpu/")) return 1
    # The process'"'"'s own status and maps (sanitizer runtimes, Qt).
    if (starts(p, "/proc/self/")) return 1
    # X input method compose tables, only ever read on the xcb platform.
    if (starts(p, "/usr/share/X11/locale/")) return 1
    if (p == "/dev/null") return 1
    return 0
}
# Directories the program may open (to list them), besides the readable places above: Qt looks
# for plugins in a subdirectory of the executable'"'"'s own directory (plugin type names only).
function listable(p,    name) {
    if (!starts(p, exedir "/")) return 0
    name = substr(p, length(exedir) + 2)
    return name ~ /^(accessible|accessiblebridge|iconengines|imageformats|platforms|platformthemes|platforminputcontexts|styles|xcbglintegrations|egldeviceintegrations|generic)$/
}
function fail(what) { print "forbidden: " what > "/dev/stderr"; bad++ }
{
    line = $0
    if (line ~ /^\+\+\+|^---/) next
    call = line; sub(/\(.*/, "", call)
    q = index(line, "\""); rest = substr(line, q + 1)
    path = substr(rest, 1, index(rest, "\"") - 1)
    gsub(/\/\/+/, "/", path)
    if (call == "open" || call == "openat" || call == "openat2") {
        args = substr(rest, index(rest, "\"") + 1)
        if (call == "openat" && line !~ /^openat\(AT_FDCWD, / && path !~ /^\//) {
            fail("relative open against a directory: " line); next
        }
        if (args ~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE/) { fail("write: " line); next }
        if (readable(path)) next
        if (args ~ /O_DIRECTORY/ && listable(path)) next
        fail("read: " line); next
    }
    if (call == "execve" || call == "execveat") {
        if (path == exe && ++execs == 1) next
        fail("program started: " line); next
    }
    # Qt makes sure its runtime directory exists by trying to make it.
    if (call == "mkdir" && path == runtime && line ~ /= -1 EEXIST/) next
    if (call == "socket") {
        # Only a local socket can reach the display; where it connects is checked below.
        if (line ~ /AF_UNIX|PF_UNIX/) next
        fail("socket: " line); next
    }
    if (call == "connect") {
        # The X server of the xcb platform (none on the offscreen platform).
        if (line ~ /sun_path=@?"\/tmp\/\.X11-unix\/X[0-9]+"/) next
        fail("connect: " line); next
    }
    fail(line)
}
END {
    if (bad) { print bad " forbidden calls" > "/dev/stderr"; exit 1 }
    print "no file written, no file read but the system'"'"'s, no network: " NR " calls checked"
}'
