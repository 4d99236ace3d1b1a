#!/bin/sh
# Runs leak_from_click (a click handler that loses an object) with the suite's sanitizer
# settings and passes only if LeakSanitizer reports that leak: the program fails, and the report
# has a leak whose stack names the handler and runs through Qt Widgets, where the click
# came from. A suppression broad enough to match any stack through a Qt library would hide it.
#
#   tests/leak/expect-leak.sh path/to/leak_from_click
set -u
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$1" >"$out" 2>"$err"
status=$?
fail() {
    echo "expect-leak: $1" >&2
    cat "$out" "$err" >&2
    exit 1
}
grep -q '^clicked$' "$out" || fail "the handler was not run"
[ "$status" -ne 0 ] || fail "the program ended successfully: the leak was not reported"
grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$err" || fail "no LeakSanitizer report"
# The stack of each leak, one per paragraph. A lost QObject and its private part point at each
# other, so LeakSanitizer counts both as indirect leaks.
awk '/^(Direct|Indirect) leak of/ { block = 1; stack = "" } block && /^$/ { print stack; block = 0 }
     block { stack = stack " " $0 } END { if (block) print stack }' "$err" >"$out.stacks"
grep 'leakFromClickHandler' "$out.stacks" | grep -q 'libQt6Widgets' ||
    { rm -f "$out.stacks"; fail "no leak from the click handler through Qt Widgets"; }
rm -f "$out.stacks"
echo "the leak from the click handler was reported"
