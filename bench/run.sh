#!/bin/sh
# Builds the bench executables and prints every figure as a ratio against its baseline, each
# measured in the same run with the two alternating, as medians over many runs.
#
#   bench/run.sh [preset]     preset: default (the default) or ci
#
# Environment: BENCH_ROUNDS (default 5) rounds of the whole-process figures, each round timing
# both programs (their order swapped every round); BENCH_REPS (default 15) repetitions of each
# function figure, interleaved at random by Google Benchmark. Needs hyperfine and
# libbenchmark-dev; xvfb-run adds the start-up figure on xcb under Xvfb.
set -eu

# "run.sh --xcb preset" is the script calling itself under xvfb-run for the xcb start-up.
XCB_ONLY=no
if [ "${1:-}" = "--xcb" ]; then XCB_ONLY=yes; shift; fi
PRESET=${1:-default}
ROUNDS=${BENCH_ROUNDS:-5}
REPS=${BENCH_REPS:-15}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$ROOT/build/$PRESET/bench
OUT=$ROOT/build/$PRESET/bench-results
RESULTS=$OUT/results.txt

for tool in hyperfine awk; do
    command -v $tool >/dev/null || { echo "bench: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

cd "$ROOT"
if [ "$XCB_ONLY" = no ]; then
    cmake --preset "$PRESET" >/dev/null
    cmake --build --preset "$PRESET" --target bench_all -j2
    [ -x "$BIN/bench_decode" ] || { echo "bench: Google Benchmark not found (apt-get install libbenchmark-dev)" >&2; exit 1; }
    mkdir -p "$OUT"
    : >"$RESULTS"
    export QT_QPA_PLATFORM=offscreen
fi
# Qt warns on every start without one; both programs get the same.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

say() { echo "$*" | tee -a "$RESULTS"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "met" : "NOT met" }'; }

# Start-up: whole processes under hyperfine, `rounds` rounds of 20 runs of each program.
startup() { # label lab baseline
    label=$1 lab=$2 base=$3
    file=$(echo "$label" | tr / -)
    : >"$OUT/startup-$file.ratios"
    : >"$OUT/startup-$file.lab"
    : >"$OUT/startup-$file.base"
    r=1
    while [ "$r" -le "$ROUNDS" ]; do
        if [ $((r % 2)) -eq 1 ]; then first=$lab second=$base; else first=$base second=$lab; fi
        hyperfine -N --warmup 3 --runs 20 --style none --export-csv "$OUT/round.csv" \
            "$BIN/$first" "$BIN/$second" >"$OUT/hyperfine.log" 2>&1 ||
            { cat "$OUT/hyperfine.log" >&2; exit 1; }
        awk -F, -v lab="$BIN/$lab" -v out="$OUT/startup-$file" '
            NR > 1 { m[$1] = $4 }
            END { for (c in m) if (c == lab) l = m[c]; else b = m[c]
                  print l >> (out ".lab"); print b >> (out ".base"); print l / b >> (out ".ratios") }' \
            "$OUT/round.csv"
        r=$((r + 1))
    done
    ratio=$(median <"$OUT/startup-$file.ratios")
    say "$(awk -v l="$(median <"$OUT/startup-$file.lab")" -v b="$(median <"$OUT/startup-$file.base")" \
        -v r="$ratio" -v n="$label" -v v="$(verdict "$ratio" 1.2)" \
        'BEGIN { printf "start-up %-26s %7.1f ms vs %7.1f ms   ratio %.2f (target <= 1.20: %s)\n", n, l * 1000, b * 1000, r, v }')"
}

if [ "$XCB_ONLY" = yes ]; then
    startup xcb/QImage bench_start_lab bench_start_baseline
    startup xcb/libjpeg bench_start_lab bench_start_baseline_libjpeg
    exit 0
fi

say "== Start-up to the first frame ($ROUNDS rounds x 20 runs each, median of the rounds' ratios)"
startup offscreen/QImage bench_start_lab bench_start_baseline
startup offscreen/libjpeg bench_start_lab bench_start_baseline_libjpeg
if command -v xvfb-run >/dev/null; then
    # The same through a real X server: xcb under Xvfb, one server for all rounds.
    xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb BENCH_ROUNDS="$ROUNDS" \
        sh "$0" --xcb "$PRESET"
fi

# Functions: Google Benchmark, repetitions interleaved at random, median of each.
gbench() { # executable target
    "$BIN/$1" --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 \
        --benchmark_format=csv 2>/dev/null >"$OUT/$1.csv"
    awk -F, -v t="$2" '
        /_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); split($1, p, "/")
                     if (p[2] == "lab") lab[p[1] "/" p[3]] = $3; else base[p[1] "/" p[3]] = $3 }
        END { for (k in lab) { r = lab[k] / base[k]
                  printf "%-8s %-20s %9.1f us vs %9.1f us   ratio %.2f (target <= %.2f: %s)\n",
                         substr(k, 1, index(k, "/") - 1), substr(k, index(k, "/") + 1),
                         lab[k], base[k], r, t, (r <= t) ? "met" : "NOT met" } }' \
        "$OUT/$1.csv" | sort | tee -a "$RESULTS"
}

say "== Decoding (median of $REPS interleaved repetitions)"
gbench bench_decode 1.05
say "== Painting (median of $REPS interleaved repetitions)"
gbench bench_paint 1.5

# Memory: peak resident memory of whole processes, alternating, median of each.
say "== Peak memory with every page shown and every photo window open ($ROUNDS runs each)"
: >"$OUT/memory.lab"
: >"$OUT/memory.base"
r=1
while [ "$r" -le "$ROUNDS" ]; do
    "$BIN/bench_memory_lab" 2>/dev/null >>"$OUT/memory.lab"
    "$BIN/bench_memory_baseline" 2>/dev/null >>"$OUT/memory.base"
    r=$((r + 1))
done
lab=$(awk '{ print $2 }' "$OUT/memory.lab" | median)
base=$(awk '{ print $2 }' "$OUT/memory.base" | median)
pictures=$(awk 'NR == 1 { print $4 / 1024 }' "$OUT/memory.lab")
say "$(awk -v l="$lab" -v b="$base" -v p="$pictures" 'BEGIN {
    r = (l - b) / p
    printf "memory   lab %.0f KiB, baseline %.0f KiB, pictures %.0f KiB: (lab - baseline) / pictures = %.2f (target <= 1.10: %s)\n", l, b, p, r, (r <= 1.1) ? "met" : "NOT met"
    printf "memory   lab / (baseline + 1.1 x pictures) = %.2f; excess %.0f KiB\n", l / (b + 1.1 * p), l - b - 1.1 * p }')"
echo "(figures also in $RESULTS)"
