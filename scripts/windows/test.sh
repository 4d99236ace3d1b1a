#!/bin/sh
# The Windows build's checks, under Wine with no display: the whole Qt Test suite on the
# offscreen platform; the core's tests built with a 64-bit long double; and the packages
# (packages-test.sh): installed, started and removed again, their signatures checked.
#   test.sh   (after build.sh)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
top=$root/build/windows
export WINEPREFIX="$top/wine"
export WINEDEBUG=-all
unset DISPLAY

# The prefix first, so that the tests do not race to make it.
"$here/wine-run.sh" cmd /c exit 0

ctest --test-dir "$top/app" --output-on-failure -j2
core=$(sh "$here/core-tests.sh" | paste -sd '|')
ctest --test-dir "$top/ld64" --output-on-failure -j2 -R "^($core)\$"

# The packages: the installer in both modes, the MSI, the portable zip and the signatures.
# Traced, so that a step that stops the check without a word of its own is named.
trace=$top/packages-test.trace
if ! sh -x "$here/packages-test.sh" 2>"$trace"; then
    echo "windows package check failed; the end of its trace ($trace):" >&2
    tail -n 40 "$trace" >&2
    exit 1
fi
