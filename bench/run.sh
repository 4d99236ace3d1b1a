#!/bin/sh
# Builds the bench executables and prints every figure as a ratio against its baseline, each
# measured in the same run with the two alternating, as medians over many runs. Each figure is
# one line "figure: ratio (goal <= g, met|missed)   lab vs baseline"; the last line counts them:
# "bench: N met, M missed".
#
#   bench/run.sh [preset]     preset: default (the default) or ci
#
# Environment: BENCH_SCALES (default "0.9 1 1.5 2") the scales (QT_SCALE_FACTOR) the start-up,
# painting and memory figures are taken at, each against its baseline at the same scale;
# BENCH_ROUNDS (default 5) rounds of the whole-process figures, each round timing every program
# (their order rotated every round); BENCH_REPS (default 15) repetitions of each function
# figure, interleaved at random by Google Benchmark. Needs hyperfine and libbenchmark-dev;
# xvfb-run adds the start-up figures on xcb under Xvfb. BENCH_ONLY (default all of
# "startup decode paint cells memory") the parts to run, for measuring one of them alone.
set -eu

# "run.sh --xcb preset" is the script calling itself under xvfb-run for the xcb start-up.
XCB_ONLY=no
if [ "${1:-}" = "--xcb" ]; then XCB_ONLY=yes; shift; fi
PRESET=${1:-default}
ROUNDS=${BENCH_ROUNDS:-5}
SCALES=${BENCH_SCALES:-0.9 1 1.5 2}
REPS=${BENCH_REPS:-15}
ONLY=${BENCH_ONLY:-startup decode paint cells memory}
wanted() { case " $ONLY " in *" $1 "*) return 0 ;; esac; return 1; }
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
    [ -x "$BIN/bench_decode" ] && [ -x "$BIN/bench_cells" ] || { echo "bench: Google Benchmark not found (apt-get install libbenchmark-dev)" >&2; exit 1; }
    mkdir -p "$OUT"
    : >"$RESULTS"
    export QT_QPA_PLATFORM=offscreen
fi
# Qt warns on every start without one; all programs get the same.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

say() { echo "$*" | tee -a "$RESULTS"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# figure NAME RATIO GOAL DETAIL
figure() {
    say "$(awk -v n="$1" -v r="$2" -v g="$3" -v d="$4" \
        'BEGIN { printf "%s: %.2f (goal <= %.2f, %s)   %s\n", n, r, g, (r <= g) ? "met" : "missed", d }')"
}
# note NAME RATIO DETAIL: a ratio shown without a goal
note() {
    say "$(awk -v n="$1" -v r="$2" -v d="$3" 'BEGIN { printf "  (no goal) %s: %.2f   %s\n", n, r, d }')"
}

# Start-up: whole processes under hyperfine, `rounds` rounds of 20 runs of each program: the lab,
# the same first frame in stock Qt, and the bare picture window.
startup() { # platform scale
    platform=$1
    scale=$2
    export QT_SCALE_FACTOR="$scale"
    tag=$platform-$scale
    for f in lab first bare first.ratios bare.ratios; do : >"$OUT/startup-$tag.$f"; done
    r=1
    while [ "$r" -le "$ROUNDS" ]; do
        case $((r % 3)) in
        1) order="bench_start_lab bench_start_first_frame bench_start_baseline" ;;
        2) order="bench_start_first_frame bench_start_baseline bench_start_lab" ;;
        *) order="bench_start_baseline bench_start_lab bench_start_first_frame" ;;
        esac
        set --
        for p in $order; do set -- "$@" "$BIN/$p"; done
        hyperfine -N --warmup 3 --runs 20 --style none --export-csv "$OUT/round.csv" "$@" \
            >"$OUT/hyperfine.log" 2>&1 || { cat "$OUT/hyperfine.log" >&2; exit 1; }
        awk -F, -v bin="$BIN/" -v out="$OUT/startup-$tag" '
            NR > 1 { name = substr($1, length(bin) + 1); m[name] = $4 }
            END { l = m["bench_start_lab"]; f = m["bench_start_first_frame"]; b = m["bench_start_baseline"]
                  print l >> (out ".lab"); print f >> (out ".first"); print b >> (out ".bare")
                  print l / f >> (out ".first.ratios"); print l / b >> (out ".bare.ratios") }' \
            "$OUT/round.csv"
        r=$((r + 1))
    done
    lab=$(median <"$OUT/startup-$tag.lab")
    for base in first bare; do
        ms=$(awk -v l="$lab" -v b="$(median <"$OUT/startup-$tag.$base")" \
            'BEGIN { printf "%.1f ms vs %.1f ms", l * 1000, b * 1000 }')
        if [ "$base" = first ]; then
            figure "at $scale, start-up $platform, vs the same first frame in stock Qt" \
                "$(median <"$OUT/startup-$tag.first.ratios")" 1.2 "$ms"
        elif [ "$scale" = 1 ]; then
            figure "at $scale, start-up $platform, vs the bare picture window" \
                "$(median <"$OUT/startup-$tag.bare.ratios")" 1.5 "$ms"
        fi
    done
    unset QT_SCALE_FACTOR
}

if [ "$XCB_ONLY" = yes ]; then
    for scale in $SCALES; do startup xcb "$scale"; done
    exit 0
fi

if wanted startup; then
say "== Start-up to the first frame ($ROUNDS rounds x 20 runs each, median of the rounds' ratios)"
for scale in $SCALES; do startup offscreen "$scale"; done
if command -v xvfb-run >/dev/null; then
    # The same through a real X server: xcb under Xvfb, one server for all rounds, large
    # enough for the main window at every scale (so no smaller scale is fitted).
    xvfb-run -a -s "-screen 0 3840x2160x24" env QT_QPA_PLATFORM=xcb BENCH_ROUNDS="$ROUNDS" \
        BENCH_SCALES="$SCALES" sh "$0" --xcb "$PRESET"
else
    say "(xvfb-run missing: no start-up figures on xcb)"
fi

fi

# Functions: Google Benchmark, repetitions interleaved at random, median of each. Cases are
# named figure/lab/case and figure/baseline/case; prints "case ratio lab-us baseline-us".
gbench() { # executable
    "$BIN/$1" --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 \
        --benchmark_format=csv 2>/dev/null >"$OUT/$1.csv"
    awk -F, '
        /_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); split($1, p, "/")
                     k = p[1] "/" substr($1, length(p[1] "/" p[2] "/") + 1)
                     if (p[2] == "lab") lab[k] = $3; else base[k] = $3 }
        END { for (k in lab) printf "%s %f %f %f\n", k, lab[k] / base[k], lab[k], base[k] }' \
        "$OUT/$1.csv" | sort -V
}
# figures LINES-FILE FIGURE-PREFIX NAME-PREFIX GOAL: one figure per case of that prefix
figures() {
    grep "^$2/" "$1" | while read -r name ratio lab base; do
        figure "$3 ${name#*/}" "$ratio" "$4" \
            "$(awk -v l="$lab" -v b="$base" 'BEGIN { printf "%.1f us vs %.1f us", l, b }')"
    done
}

if wanted decode; then
say "== Decoding, every picture file under assets/ (median of $REPS interleaved repetitions)"
gbench bench_decode >"$OUT/decode.lines"
figure "decode, all $(wc -l <"$OUT/decode.lines") files against plain libjpeg-turbo (sum of medians)" \
    "$(awk '{ l += $3; b += $4 } END { print l / b }' "$OUT/decode.lines")" 1.05 \
    "$(awk '{ l += $3; b += $4 } END { printf "%.1f ms vs %.1f ms", l / 1000, b / 1000 }' "$OUT/decode.lines")"
while read -r name ratio lab base; do
    say "$(awk -v n="${name#*/}" -v r="$ratio" -v l="$lab" -v b="$base" \
        'BEGIN { printf "  (one file) %-22s %.2f   %.1f us vs %.1f us\n", n, r, l, b }')"
done <"$OUT/decode.lines"

fi
if wanted paint; then
say "== Painting: whole-window repaints (median of $REPS interleaved repetitions)"
for scale in $SCALES; do
    QT_SCALE_FACTOR=$scale gbench bench_paint >"$OUT/paint-$scale.lines"
done
# Against stock Qt at the same scale (the magnifier's move against a stock lens in the same
# window); below 1 Qt 6.4's painter draws at full size and shows only the top-left part (the lab
# draws through its own scaling painter there), so that comparison is shown without a goal. Against the lab's own repaint at 1 times the ratio of
# device pixels at every scale.
for scale in $SCALES; do
    lines=$OUT/paint-$scale.lines
    stock=$(awk -v s="$scale" 'BEGIN { print (s < 1) ? "no" : "yes" }')
    while read -r name ratio lab base; do
        kind=${name%%/*}
        what="page repaint"
        against="stock Qt"
        goal=1.2
        [ "$kind" = photo ] && what="photo repaint"
        if [ "$kind" = magnifier ]; then
            what="magnifier move"
            against="a stock lens"
            goal=1.5
        fi
        detail=$(awk -v l="$lab" -v b="$base" 'BEGIN { printf "%.1f us vs %.1f us", l, b }')
        if [ "$stock" = yes ]; then
            figure "at $scale, $what ${name#*/}, against $against" "$ratio" "$goal" "$detail"
        else
            note "at $scale, $what ${name#*/}, against $against (draws wrongly below 1)" "$ratio" "$detail"
        fi
        if [ "$scale" != 1 ] && [ -s "$OUT/paint-1.lines" ]; then
            one=$(awk -v n="$name" '$1 == n { print $3 }' "$OUT/paint-1.lines")
            figure "at $scale, $what ${name#*/}, against the lab at 1 x device pixels" \
                "$(awk -v l="$lab" -v o="$one" -v s="$scale" 'BEGIN { print l / (o * s * s) }')" 1.5 \
                "$(awk -v l="$lab" -v o="$one" -v s="$scale" \
                    'BEGIN { printf "%.1f us vs %.1f us x %.2f", l, o, s * s }')"
        fi
    done <"$lines"
done

fi
if wanted cells; then
# A cell holding a pasted megabyte: the check's error box from the press to the box closed,
# against the box for a one-character cell; and a key typed into the open cell (and taken
# back with Backspace, both repainted), against the same in an empty cell.
say "== A table cell holding a 1 MB paste (median of $REPS interleaved repetitions)"
gbench bench_cells >"$OUT/cells.lines"
figures "$OUT/cells.lines" box "error box, against a 1-character cell:" 2000
figures "$OUT/cells.lines" key "typing, against an empty cell:" 25

fi
if wanted memory; then
# Memory: peak resident memory of whole processes, alternating, median of each. The baseline
# opens as many top-level windows of the same sizes; it holds the title page's 1× picture too, so
# the allowance counts the lab's pictures less the bytes of that one.
for scale in $SCALES; do
    export QT_SCALE_FACTOR="$scale"
    say "== At $scale, peak memory with every page shown, every photo window open and the magnifier used on each ($ROUNDS runs each)"
    : >"$OUT/memory-$scale.lab"
    : >"$OUT/memory-$scale.base"
    once=yes
    r=1
    while [ "$r" -le "$ROUNDS" ]; do
        "$BIN/bench_memory_lab" 2>"$OUT/memory-$scale.err" >>"$OUT/memory-$scale.lab" || { once=no; cat "$OUT/memory-$scale.err" >&2; }
        # shellcheck disable=SC2046 # the window sizes are separate arguments
        "$BIN/bench_memory_baseline" $(tail -n 1 "$OUT/memory-$scale.lab" | cut -d' ' -f 7-) \
            2>/dev/null >>"$OUT/memory-$scale.base"
        r=$((r + 1))
    done
    if [ "$once" = yes ]; then
        figure "at $scale, each picture decoded once and only when shown (1 = yes)" 1 1 "decode counts checked in every run"
    else
        figure "at $scale, each picture decoded once and only when shown (1 = yes)" 2 1 "a picture was decoded twice or not at all"
    fi
    lab=$(awk '{ print $2 }' "$OUT/memory-$scale.lab" | median)
    base=$(awk '{ print $2 }' "$OUT/memory-$scale.base" | median)
    held=$(awk 'NR == 1 { print $4 }' "$OUT/memory-$scale.base")
    pictures=$(awk -v held="$held" 'NR == 1 { print ($4 - held) / 1024 }' "$OUT/memory-$scale.lab")
    windows=$(awk 'NR == 1 { print NF - 5 }' "$OUT/memory-$scale.lab")
    figure "at $scale, peak memory, (lab - baseline of $windows windows) / pictures" \
        "$(awk -v l="$lab" -v b="$base" -v p="$pictures" 'BEGIN { print (l - b) / p }')" 1.1 \
        "$(awk -v l="$lab" -v b="$base" -v p="$pictures" \
            'BEGIN { printf "lab %.0f KiB, baseline %.0f KiB, pictures %.0f KiB; excess over baseline + 1.1 x pictures %.0f KiB", l, b, p, l - b - 1.1 * p }')"
    unset QT_SCALE_FACTOR
done

fi

say "bench: $(grep -c ', met)' "$RESULTS") met, $(grep -c ', missed)' "$RESULTS") missed"
echo "(figures also in $RESULTS)"
