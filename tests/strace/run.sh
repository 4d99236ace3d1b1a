#!/bin/sh
# The program reads no files of its own, writes none, starts no program and talks to nothing but
# the display and the desktop's buses. Runs a student's whole walk through the real program
# (walk_driver.cpp, preloaded into it) under strace and fails on
#   - any program started (an execve but the program's own),
#   - any file opened for writing, created, removed or renamed, and any directory made,
#   - any file opened for reading outside the places listed below (failed attempts count too: a
#     program looking for its pictures on disk is as wrong as one finding them),
#   - any socket but a local one, any connection but to the X server (xcb) or, when one runs,
#     the session bus and the accessibility bus, and any datagram sent to an address.
#
#   tests/strace/run.sh HOOKELAB DRIVER offscreen|xcb [--session-bus [--screen-reader]]
#                       [--autolaunched-bus] [--no-runtime-dir]
#
# xcb needs DISPLAY (scripts/with-desktop.sh). --session-bus starts a private session bus for the
# run; without it no bus runs. --screen-reader then turns the desktop's accessibility on, as a
# screen reader does, so that the program joins the accessibility bus (started through the session
# bus, as on a desktop). --autolaunched-bus (xcb) starts a session bus the way the D-Bus library
# autolaunches one, known only through the X display, and the program must find and join it. --no-runtime-dir leaves XDG_RUNTIME_DIR unset, as outside a login session.
#
# The environment is clean: an empty home and working directory, so that nothing found there (or
# written there, such as a fontconfig cache) could pass unnoticed.
set -eu

EXE=$1 DRIVER=$2 PLATFORM=$3
shift 3
BUS=no RUNTIME=yes READER=no
for a in "$@"; do
    case $a in
    --session-bus) BUS=yes ;;
    --screen-reader) READER=yes ;;
    --autolaunched-bus) BUS=autolaunched ;;
    --no-runtime-dir) RUNTIME=no ;;
    *) echo "run.sh: unknown option $a" >&2; exit 2 ;;
    esac
done
command -v strace >/dev/null || { echo "strace is missing (apt-get install strace)" >&2; exit 1; }
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
EXE=$(absolute "$EXE")
DRIVER=$(absolute "$DRIVER")
EXE_DIR=$(dirname "$EXE")

TMP=$(mktemp -d)
BUS_PID=
AUTO_BUS=
# Whatever the program started and left running (a bus daemon it should not have started):
# each traced process still alive with this run's home in its environment.
stopLeftovers() {
    for f in "$TMP"/trace/t.*; do
        [ -e "$f" ] || continue
        pid=${f##*.}
        if [ -r "/proc/$pid/environ" ] &&
            tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "HOME=$TMP/home"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
}
cleanup() {
    stopLeftovers
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
    [ -n "$AUTO_BUS" ] && rm -f "$AUTO_BUS"
    rm -rf "$TMP"
}
trap cleanup EXIT
mkdir -p "$TMP/home" "$TMP/cwd" "$TMP/trace" "$TMP/tmp"
mkdir -m 700 "$TMP/runtime"

set -- PATH=/usr/bin:/bin HOME="$TMP/home" XDG_CACHE_HOME="$TMP/home/.cache" \
    XDG_CONFIG_HOME="$TMP/home/.config" XDG_DATA_HOME="$TMP/home/.local/share" \
    TMPDIR="$TMP/tmp" LANG=C.UTF-8 QT_QPA_PLATFORM="$PLATFORM"
[ "$RUNTIME" = yes ] && set -- "$@" XDG_RUNTIME_DIR="$TMP/runtime"
if [ "$PLATFORM" = xcb ]; then
    [ -n "${DISPLAY:-}" ] || { echo "run.sh: xcb needs DISPLAY (scripts/with-desktop.sh)" >&2; exit 2; }
    set -- "$@" DISPLAY="$DISPLAY"
fi
if [ "$BUS" = yes ]; then
    command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing (dbus)" >&2; exit 1; }
    # The bus and what it starts (the accessibility bus) keep their files in this run's places.
    mkdir -p "$TMP/bus-home" && mkdir -m 700 "$TMP/bus-runtime"
    HOME="$TMP/bus-home" XDG_RUNTIME_DIR="$TMP/bus-runtime" XDG_CACHE_HOME="$TMP/bus-home/.cache" \
        dbus-daemon --session --nofork --address="unix:path=$TMP/bus" >/dev/null 2>&1 &
    BUS_PID=$!
    i=0
    until [ -S "$TMP/bus" ]; do
        i=$((i + 1)); [ $i -lt 200 ] || { echo "run.sh: the session bus did not start" >&2; exit 1; }
        sleep 0.05
    done
    set -- "$@" DBUS_SESSION_BUS_ADDRESS="unix:path=$TMP/bus"
    if [ "$READER" = yes ]; then
        dbus-send --bus="unix:path=$TMP/bus" --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null ||
            { echo "run.sh: the accessibility bus did not start (at-spi2-core)" >&2; exit 1; }
    fi
fi

if [ "$BUS" = autolaunched ]; then
    [ "$PLATFORM" = xcb ] || { echo "run.sh: an autolaunched bus needs xcb" >&2; exit 2; }
    command -v dbus-launch >/dev/null || { echo "dbus-launch is missing (dbus-x11)" >&2; exit 1; }
    # As the D-Bus library autolaunches it: the bus's address goes on the display, under this
    # user's and machine's name, and nowhere else the program looks.
    mkdir -p "$TMP/bus-home"
    machine=$(cat /var/lib/dbus/machine-id 2>/dev/null || cat /etc/machine-id)
    launched=$(HOME="$TMP/bus-home" dbus-launch --autolaunch="$machine" --sh-syntax) ||
        { echo "run.sh: dbus-launch failed" >&2; exit 1; }
    BUS_PID=$(echo "$launched" | sed -n 's/^DBUS_SESSION_BUS_PID=\([0-9]*\);$/\1/p')
    AUTO_BUS=$(echo "$launched" | sed -n "s/^DBUS_SESSION_BUS_ADDRESS='unix:path=\([^,']*\).*/\1/p")
    [ -n "$AUTO_BUS" ] || { echo "run.sh: no socket path in: $launched" >&2; exit 1; }
fi

# The sanitizers' settings pass through (the sanitizer build of the program), but the leak check
# stays off: LeakSanitizer cannot run under ptrace, and leaks are the other tests' job. The
# sanitizer runtime must come before the preloaded walk.
PRELOAD=$DRIVER
ASAN_RUNTIME=$(ldd "$EXE" | awk '/libasan\.so/ { print $3 }')
if [ -n "$ASAN_RUNTIME" ]; then
    PRELOAD="$ASAN_RUNTIME:$DRIVER"
    set -- "$@" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    [ -n "${UBSAN_OPTIONS:-}" ] && set -- "$@" UBSAN_OPTIONS="$UBSAN_OPTIONS"
fi

# -ff: one file per thread, so no call is split over two lines. strace waits for every process
# it follows, so a program that starts a daemon would never end: the time limit ends the wait,
# and the check below then names the daemon.
status=0
# The walk is preloaded into the program alone (strace -E), not into timeout or strace.
(cd "$TMP/cwd" && env -i "$@" timeout -k 5 120 strace -E LD_PRELOAD="$PRELOAD" -ff -qq -s 512 -o "$TMP/trace/t" \
    -e trace=open,openat,openat2,creat,truncate,unlink,unlinkat,rename,renameat,renameat2,mkdir,mkdirat,rmdir,link,linkat,symlink,symlinkat,chmod,fchmodat,socket,socketpair,connect,bind,sendto,sendmsg,sendmmsg,execve,execveat,fork,vfork,clone,clone3 \
    "$EXE" >"$TMP/out" 2>"$TMP/err") || status=$?
walked=yes
if [ $status -ne 0 ] || ! grep -q "reached the last page" "$TMP/out"; then
    echo "the walkthrough failed ($status):" >&2
    cat "$TMP/out" "$TMP/err" >&2
    walked=no
fi
stopLeftovers

# The buses the program may reach: the session bus, and, once a screen reader has turned
# accessibility on, the accessibility bus the session bus names (asked only then: asking starts it).
SESSION_BUS=- A11Y_BUS=-
if [ "$BUS" = yes ]; then
    SESSION_BUS="$TMP/bus"
elif [ "$BUS" = autolaunched ]; then
    SESSION_BUS="$AUTO_BUS"
fi
if [ "$READER" = yes ]; then
    a11y=$(dbus-send --bus="unix:path=$TMP/bus" --print-reply=literal --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null || true)
    A11Y_BUS=$(echo "$a11y" | sed -n 's/.*unix:\(path\|abstract\)=\([^,]*\).*/\2/p' | head -n 1)
    [ -n "$A11Y_BUS" ] || { echo "run.sh: no accessibility bus to check against" >&2; exit 1; }
fi

cat "$TMP"/trace/t.* | awk -v exe="$EXE" -v exedir="$EXE_DIR" -v driver="$DRIVER" \
    -v home="$TMP/home" -v runtime="$TMP/runtime" -v tmpdir="$TMP/tmp" \
    -v user="$(id -un)" -v nort="$RUNTIME" -v sessionbus="$SESSION_BUS" -v a11ybus="$A11Y_BUS" \
    -v mustjoin="$([ "$BUS" = autolaunched ] && echo yes || echo no)" '
function starts(s, p) { return substr(s, 1, length(p)) == p }
# Files the program may open for reading, each for a reason:
function readable(p) {
    # The dynamic linker: its cache and the shared libraries (also the hardware-specific
    # variants it probes for); Qt plugins, glibc gconv modules and locale data live here too.
    if (p == "/etc/ld.so.cache" || starts(p, "/lib/") || starts(p, "/usr/lib/")) return 1
    # The walk, preloaded by this check.
    if (p == driver) return 1
    # glibc: locale aliases, read when the locale is set up at start; the name service, asked
    # for the user'"'"'s name (Qt'"'"'s runtime directory, X authority).
    if (p == "/usr/share/locale/locale.alias") return 1
    if (p == "/etc/nsswitch.conf" || p == "/etc/passwd" || p == "/etc/group") return 1
    # The time zone, read once by glibc when Qt first asks for the local time.
    if (p == "/etc/localtime" || starts(p, "/usr/share/zoneinfo/")) return 1
    # fontconfig (Qt'"'"'s font database on Linux): its configuration, the system font
    # directories it scans, its system cache, and the user configuration and caches it looks
    # for (in the empty home, so only looked for).
    if (starts(p, "/etc/fonts/") || starts(p, "/usr/share/fontconfig/")) return 1
    if (starts(p, "/usr/share/fonts") || starts(p, "/usr/local/share/fonts")) return 1
    if (starts(p, "/var/cache/fontconfig/")) return 1
    if (starts(p, home "/.cache/fontconfig/") || starts(p, home "/.fontconfig/") ||
        starts(p, home "/.config/fontconfig/") || starts(p, home "/.fonts")) return 1
    if (starts(p, home "/.local/share/fonts")) return 1
    # Qt: its logging rules, looked for in its data directory and the config directories.
    if (p == "/usr/share/qt6/qtlogging.ini" || p == "/etc/xdg/QtProject/qtlogging.ini" ||
        p == home "/.config/QtProject/qtlogging.ini") return 1
    # Qt Gui opens this literal once (a resource path it probes as a file name); in the empty
    # working directory it finds nothing.
    if (p == ":/non-existent") return 1
    # The number of processors, for Qt'"'"'s and glibc'"'"'s thread pools.
    if (starts(p, "/sys/devices/system/cpu/")) return 1
    # The process'"'"'s own status and maps (sanitizer runtimes, Qt).
    if (starts(p, "/proc/self/") || p ~ /^\/proc\/[0-9]+\/(maps|status|stat|cmdline|auxv)$/) return 1
    if (p == "/dev/null") return 1
    # The desktop (xcb only): X input method compose tables; the X authority file that lets the
    # program in to the display; the user'"'"'s X resources (Xft and cursor settings); the mouse
    # cursor theme, drawn as the desktop draws it; the icon theme Qt looks in.
    if (starts(p, "/usr/share/X11/locale/") || starts(p, "/usr/share/X11/XErrorDB")) return 1
    if (p == home "/.Xauthority" || starts(p, home "/.Xdefaults") || p == home "/.Xresources") return 1
    if (starts(p, "/usr/share/icons/") || p == "/usr/share/icons" || starts(p, "/usr/share/pixmaps") ||
        starts(p, home "/.icons") || starts(p, home "/.local/share/icons")) return 1
    if (starts(p, "/usr/local/share/icons") || starts(p, "/usr/share/cursors/")) return 1
    # The session bus client (only with a bus): the machine id it names itself by.
    if (p == "/etc/machine-id" || p == "/var/lib/dbus/machine-id") return 1
    return 0
}
# Directories the program may open (to list them), besides the readable places above: Qt looks
# for plugins in a subdirectory of the executable'"'"'s own directory (plugin type names only).
function listable(p,    name) {
    if (p == "/usr/share" || p == "/usr/local/share" || p == home "/.local/share") return 1
    if (!starts(p, exedir "/")) return 0
    name = substr(p, length(exedir) + 2)
    return name ~ /^(accessible|accessiblebridge|iconengines|imageformats|platforms|platformthemes|platforminputcontexts|styles|xcbglintegrations|egldeviceintegrations|generic|wayland-[a-z-]+)$/
}
# Where a local socket may connect: the X server; the session bus and the accessibility bus
# when one runs; glibc'"'"'s name service cache (the user name; not running here).
function reachable(p) {
    if (p ~ /^@?\/tmp\/\.X11-unix\/X[0-9]+$/) return 1
    if (sessionbus != "-" && p == sessionbus) return 1
    if (a11ybus != "-" && (p == a11ybus || p == "@" a11ybus)) return 1
    if (p == "/var/run/nscd/socket" || p == "/run/nscd/socket") return 1
    return 0
}
function fail(what) { print "forbidden: " what > "/dev/stderr"; bad++ }
{
    line = $0
    if (line ~ /^\+\+\+|^---/) next
    # A thread killed (as the program exits) while stopped at the entry of a call: strace could no
    # longer read which call it was, so the call never ran. Seen on a busy two-core machine.
    if (line == "???( <detached ...>") next
    call = line; sub(/\(.*/, "", call)
    q = index(line, "\""); rest = substr(line, q + 1)
    path = q ? substr(rest, 1, index(rest, "\"") - 1) : ""
    gsub(/\/\/+/, "/", path)
    if (call == "open" || call == "openat" || call == "openat2") {
        args = substr(rest, index(rest, "\"") + 1)
        if (call == "openat" && line !~ /^openat\(AT_FDCWD, / && path !~ /^\//) {
            fail("relative open against a directory: " line); next
        }
        if (args ~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE/ && path != "/dev/null") {
            fail("write: " line); next
        }
        if (readable(path)) next
        if (args ~ /O_DIRECTORY/ && listable(path)) next
        fail("read: " line); next
    }
    if (call == "execve" || call == "execveat") {
        if (path == exe && ++execs == 1) next
        fail("program started: " line); next
    }
    # Threads are the program'"'"'s own; a new process is not.
    if (call == "clone" || call == "clone3") {
        if (line ~ /CLONE_THREAD/) next
        fail("process started: " line); next
    }
    if (call == "fork" || call == "vfork") { fail("process started: " line); next }
    # Qt makes sure its runtime directory exists by trying to make it. With none given, it
    # makes its own in the temporary directory: empty, for the user alone (see reliability.md).
    if (call == "mkdir" && path == runtime && line ~ /= -1 EEXIST/) next
    if (call == "mkdir" && nort == "no" && path == tmpdir "/runtime-" user && line ~ /, 0700\)/) next
    if (call == "chmod" && nort == "no" && path == tmpdir "/runtime-" user && line ~ /, 0700\)/) next
    if (call == "socket") {
        # Only a local socket can reach the display and the buses; where it connects is
        # checked below.
        if (line ~ /^socket\((AF_UNIX|PF_UNIX|AF_LOCAL),/) next
        fail("socket: " line); next
    }
    # A pair of connected local sockets inside the program (a wake-up channel): no peer outside.
    if (call == "socketpair") {
        if (line ~ /^socketpair\((AF_UNIX|PF_UNIX|AF_LOCAL),/) next
        fail("socketpair: " line); next
    }
    if (call == "connect") {
        p = line; sub(/^.*sun_path=/, "", p); sub(/\}.*$/, "", p); gsub(/"/, "", p)
        if (line ~ /sun_path=/ && reachable(p)) { if (line ~ /\) = 0$/) reached[p]++; next }
        fail("connect: " line); next
    }
    # Data goes only over the connections checked above: never to an address of its own.
    if (call == "sendto") {
        if (line ~ /, NULL, 0\) = /) next
        fail("sendto: " line); next
    }
    if (call == "sendmsg" || call == "sendmmsg") {
        if (line ~ /msg_name=NULL/ || line !~ /msg_name=/) next
        fail(call ": " line); next
    }
    fail(line)
}
END {
    for (p in reached) print "connected to " p
    if (bad) { print bad " forbidden calls" > "/dev/stderr"; exit 1 }
    if (mustjoin == "yes" && !(sessionbus in reached)) {
        print "the program never joined the autolaunched session bus " sessionbus > "/dev/stderr"; exit 1
    }
    if (a11ybus != "-" && !((a11ybus in reached) || (("@" a11ybus) in reached))) {
        print "the program never joined the accessibility bus " a11ybus > "/dev/stderr"; exit 1
    }
    print "no program started, no file written, none read but the listed places, no socket but the display'"'"'s and the buses'"'"': " NR " calls checked"
}'
[ "$walked" = yes ] || exit 1
# With no runtime directory given, the one Qt made holds nothing.
if [ "$RUNTIME" = no ] && [ -d "$TMP/tmp/runtime-$(id -un)" ] &&
    [ -n "$(ls -A "$TMP/tmp/runtime-$(id -un)")" ]; then
    echo "forbidden: files left in Qt's runtime directory" >&2
    exit 1
fi
