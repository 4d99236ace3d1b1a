#!/bin/sh
# Runs the stages of make test, each a make target: side by side where the machine has the cores
# for it (one stage per two cores), one after another on fewer, started in the order given. Each
# stage's output goes to build/logs/STAGE.log, and each gets its share of the cores as JOBS. Every
# stage runs to its end even when another fails; then the log of each failed stage is printed,
# and the exit code is 1 if any failed.
#
#   scripts/stages.sh STAGE...
#
# STAGES_AT_ONCE=N sets how many run side by side.
set -eu
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$(dirname "$0")/.."
logs=build/logs

# One stage, as the pool below starts it.
if [ "${1:-}" = --one ]; then
    stage=$2
    jobs=$3
    start=$(date +%s)
    echo "== $stage: started"
    if make --no-print-directory "$stage" JOBS="$jobs" >"$logs/$stage.log" 2>&1; then
        result=passed
    else
        result=failed
    fi
    echo "$result" >"$logs/$stage.result"
    echo "== $stage: $result in $(($(date +%s) - start)) s"
    exit 0
fi

[ $# -gt 0 ] || { echo "usage: $0 STAGE..." >&2; exit 2; }
cores=$(nproc)
at_once=${STAGES_AT_ONCE:-$((cores / 2))}
[ "$at_once" -ge 1 ] || at_once=1
[ "$at_once" -le $# ] || at_once=$#
jobs=$(((cores + at_once - 1) / at_once))
[ "$jobs" -ge 2 ] || jobs=2
[ "$at_once" -gt 1 ] || jobs=$cores

mkdir -p "$logs"
for stage in "$@"; do
    rm -f "$logs/$stage.log" "$logs/$stage.result"
done
echo "== stages: $*; $at_once at a time, $jobs jobs each; logs in $logs/"
start=$(date +%s)
# A stage that did not write its result (stopped by a signal) counts as failed below.
printf '%s\n' "$@" | xargs -P "$at_once" -I '{}' sh "$self" --one '{}' "$jobs" || true

failed=""
for stage in "$@"; do
    [ "$(cat "$logs/$stage.result" 2>/dev/null)" = passed ] || failed="$failed $stage"
done
for stage in $failed; do
    echo
    echo "======== $stage failed: $logs/$stage.log ========"
    cat "$logs/$stage.log" 2>/dev/null || echo "(no log)"
done
echo
if [ -n "$failed" ]; then
    echo "== failed:$failed ($(($(date +%s) - start)) s)"
    exit 1
fi
echo "== all $# stages passed ($(($(date +%s) - start)) s)"
