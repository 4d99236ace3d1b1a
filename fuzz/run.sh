#!/bin/sh
# Builds the fuzz targets with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# straight from the core sources (the core is Qt-free) and runs each for the given time.
#
#   fuzz/run.sh [seconds]     default 30 s per target
#
# Needs clang-14 and libclang-rt-14-dev (libFuzzer), libmpfr-dev and libgmp-dev (the number
# reference), libjpeg62-turbo-dev and libjpeg-turbo-progs (cjpeg makes the picture seeds).
# Everything goes to build/fuzz/: the targets, the seeds, the growing corpora, the logs, and
# the input of any failure (artifacts/). Exits non-zero when a target fails.
set -eu

SECONDS_EACH=${1:-30}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/build/fuzz
CXX=${FUZZ_CXX:-clang++-14}

command -v "$CXX" >/dev/null || { echo "fuzz: $CXX is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 1; }
command -v cjpeg >/dev/null || { echo "fuzz: cjpeg is missing (apt-get install libjpeg-turbo-progs)" >&2; exit 1; }
mkdir -p "$OUT/artifacts"

# The sanitizers stop at the first finding; the core is compiled in with them, the system's
# libjpeg, MPFR and GMP are not instrumented.
FLAGS="-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"
FLAGS="$FLAGS -fno-omit-frame-pointer -Wall -Wextra -Werror"
for target in number_conversion jpeg_decoder box_text; do
    echo "fuzz: building fuzz_$target"
    # shellcheck disable=SC2086
    $CXX $FLAGS -I"$ROOT/src" -I"$ROOT/tests/support" "$ROOT/fuzz/fuzz_$target.cpp" \
        "$ROOT"/src/core/*.cpp -lmpfr -lgmp -ljpeg -o "$OUT/fuzz_$target"
done

# Seeds for the conversion: plain text, the first character choosing the separator and the
# reading (see fuzz_number_conversion.cpp).
seeds=$OUT/seeds-number_conversion
rm -rf "$seeds"
mkdir -p "$seeds"
i=0
for s in "036,3" "140.5" "0 40 " "0-4,5E-3" "0+4e1" "0," "1." "01,2,3" "0x" "0   " \
    "02,5e308" "01e-330" "036,000000000000001" "0999999999999999999999e290" \
    "04,9406564584124654E-324" "01,7976931348623158e308" "01e0000000000000000000000000600" \
    "0,5e" "0e5" "0--1"; do
    printf '%s' "$s" >"$seeds/seed$i"
    i=$((i + 1))
done
printf '\002\063\000\066\000\054\000\063\000' >"$seeds/utf16-36,3"
printf '\002\063\000\000\330\066\000' >"$seeds/utf16-lone-surrogate"

# Seeds for the decoder: tiny pictures from a generated PPM, in every kind cjpeg writes.
seeds=$OUT/seeds-jpeg_decoder
rm -rf "$seeds"
mkdir -p "$seeds"
awk 'BEGIN { print "P3 16 12 255"
             for (y = 0; y < 12; y++) for (x = 0; x < 16; x++)
                 print (x * 16) % 256, (y * 21) % 256, ((x + y) * 9) % 256 }' >"$OUT/seed.ppm"
cjpeg -quality 75 "$OUT/seed.ppm" >"$seeds/baseline.jpg"
cjpeg -quality 90 -progressive "$OUT/seed.ppm" >"$seeds/progressive.jpg"
cjpeg -grayscale "$OUT/seed.ppm" >"$seeds/grey.jpg"
cjpeg -sample 1x1 -restart 1 "$OUT/seed.ppm" >"$seeds/restart-444.jpg"
cjpeg -arithmetic "$OUT/seed.ppm" >"$seeds/arithmetic.jpg"
cjpeg -rgb -optimize "$OUT/seed.ppm" >"$seeds/rgb.jpg"
head -c 300 "$seeds/baseline.jpg" >"$seeds/truncated.jpg"

# Seeds for the box text: the room (lines, characters per line), then the quote.
seeds=$OUT/seeds-box_text
rm -rf "$seeds"
mkdir -p "$seeds"
printf '\005\050%s' "1,2,3" >"$seeds/short"
printf '\002\020%s' "abc\ndef\nghi\njkl" >"$seeds/lines"
printf '\001\010\213%s' "04" >"$seeds/override"
printf '\003\100' >"$seeds/empty"

status=0
for target in number_conversion jpeg_decoder box_text; do
    corpus=$OUT/corpus-$target
    log=$OUT/fuzz_$target.log
    mkdir -p "$corpus"
    echo "fuzz: running fuzz_$target for $SECONDS_EACH s"
    # -max_len: long enough for a cell with a 500-digit exponent; -rss_limit_mb covers the
    # largest picture the decoder agrees to allocate (64 Mi pixels) under ASan.
    if "$OUT/fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=2048 -rss_limit_mb=3072 \
        -timeout=30 -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$target-" \
        "$corpus" "$OUT/seeds-$target" >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
        status=1
        tail -n 40 "$log" >&2
    fi
    runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    echo "fuzz: fuzz_$target $result: ${runs:-?} inputs in $SECONDS_EACH s, corpus $(ls "$corpus" | wc -l) files (log $log)"
done
exit $status
