#!/bin/sh
# Renders the nine set-up photos of the three experiments into assets/photos/: ris1.jpg …
# ris9.jpg, and each again at twice its width and height, over the same field of view, into
# ris1@2x.jpg … ris9@2x.jpg for high-density screens. Needs povray (3.7), python3 and cjpeg
# (libjpeg-turbo).
#
# Usage: render.sh [1x|2x [PHOTO...]]   (both sizes and all photos when none is given)
#
# The pointer readings are not written in the scenes: answer_key.tsv is turned into
# answer_key.inc, which the scenes include, so the photos show what the key says.
#
# The same sources always give the same bytes: no jitter, fixed anti-aliasing, a fixed seed
# for each photo's sensor noise, fixed JPEG settings. Each photo is rendered on one thread
# (radiosity gathers its samples in the order the threads meet them, so more threads could
# change the pixels), and PHOTO_JOBS photos (6 unless set) are rendered side by side. Each
# scene stops with an error where two of its parts would pass through each other.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/photos"
# One render, as the jobs below ask for it: render.sh --one NAME SCENE LOAD_G WIDTH HEIGHT
# SEED SCALE, in the scratch directory HOOKELAB_PHOTO_WORK that the whole run prepared.
if [ "${1:-}" = --one ]; then
    shift
    work=$HOOKELAB_PHOTO_WORK
    # render NAME SCENE LOAD_G WIDTH HEIGHT SEED SCALE
    render() {
        w=$(($4 * $7))
        h=$(($5 * $7))
        name=$1
        [ "$7" = 1 ] || name="$1@${7}x"
        echo "rendering $name ($2, $3 g, ${w}x$h)"
        start=$(date +%s)
        if ! (cd "$work" && povray -I"$2" -O"$name.ppm" +FP +W"$w" +H"$h" +K"$3" \
            Declare=LabScale="$7" Declare=LabSeed="$6" \
            +A0.1 +AM1 +R3 -J +WT1 -D -P +Q9 >"$name.log" 2>&1); then
            cat "$work/$name.log" >&2
            exit 1
        fi
        # the depth pass: how far each pixel's ray runs, for the lens's depth of field
        if ! (cd "$work" && povray -I"$2" -O"$name.depth.ppm" +FP16 +W"$w" +H"$h" +K"$3" \
            Declare=LabScale="$7" Declare=LabSeed="$6" Declare=LabDepth=1 \
            -A +WT1 -D -P File_Gamma=1.0 >"$name.depth.log" 2>&1); then
            cat "$work/$name.depth.log" >&2
            exit 1
        fi
        # the lens's depth of field and distortion and the sensor's noise, then the camera's JPEG
        python3 "$here/finish.py" "$work/$name.ppm" "$work/$name.finished.ppm" "$(($6 * 10 + $7))" \
            "$work/$name.depth.ppm" "$work/camera-$6-$7.txt"
        cjpeg -quality 90 -sample 2x2 -dct int -outfile "$work/$name.jpg" "$work/$name.finished.ppm"
        # "Рис1" carries an orientation tag that the program ignores
        [ "$1" != ris1 ] || add_orientation_tag "$work/$name.jpg"
        cp "$work/$name.jpg" "$out/$name.jpg"
        echo "$name: $(($(date +%s) - start)) s"
    }

    # Adds an Exif APP1 segment holding only Orientation = 6 ("rotate 90° CW") behind the JFIF
    # APP0 segment; the pixels stay upright, and the program ignores the tag.
    add_orientation_tag() {
        sig=$(head -c 6 "$1" | od -An -tx1 | tr -d ' \n')
        if [ "$sig" != "ffd8ffe00010" ]; then
            echo "$1: expected SOI and a 16-byte JFIF APP0 segment" >&2
            exit 1
        fi
        {
            head -c 20 "$1"
            # FFE1, length 34, "Exif\0\0", big-endian TIFF header, IFD0 with one entry:
            # tag 0x0112 (Orientation), type SHORT, count 1, value 6; no next IFD.
            printf '\377\341\000\042Exif\000\000MM\000\052\000\000\000\010'
            printf '\000\001\001\022\000\003\000\000\000\001\000\006\000\000\000\000\000\000'
            tail -c +21 "$1"
        } >"$1.exif"
        mv "$1.exif" "$1"
    }
    render "$@" || exit 255
    exit 0
fi

sizes=${1:-1x 2x}
case "$sizes" in
1x | 2x | "1x 2x") ;;
*)
    echo "usage: $0 [1x|2x [PHOTO...]]" >&2
    exit 2
    ;;
esac
[ $# -eq 0 ] || shift
only=" $* "
work=$(mktemp -d "${TMPDIR:-/tmp}/hookelab-photos.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# POV-Ray's default I/O policy lets a scene read only its own directory (and /tmp), so the
# scenes and the font are rendered from a scratch copy.
cp "$here"/*.pov "$here"/*.inc "$work"/
cp "$root/assets/fonts/LiberationSans-Bold.ttf" "$root/assets/fonts/LiberationSans-Regular.ttf" "$work"/
mkdir -p "$out"

# KeyReading[experiment][load / 100 g]: the pointer's reading on the ruler, cm.
awk -F '\t' '
    NR == 1 { if ($1 != "photo" || $4 != "reading_cm") { print "answer_key.tsv: unexpected header" > "/dev/stderr"; exit 1 } next }
    NF >= 4 { printf "#declare KeyReading[%d][%d] = %s;\n", $2, $3 / 100, $4; n++ }
    END { if (n != 9) { print "answer_key.tsv: expected 9 photos" > "/dev/stderr"; exit 1 } }
' "$here/answer_key.tsv" >"$work/key.body"
{
    echo "// Written by render.sh from answer_key.tsv."
    echo "#declare KeyReading = array[4][3];"
    cat "$work/key.body"
} >"$work/answer_key.inc"

# One photo per row of the key: its scene by experiment, its size ("Рис5" is smaller).
tail -n +2 "$here/answer_key.tsv" | while IFS="$(printf '\t')" read -r photo experiment mass rest; do
    [ -n "$photo" ] || continue
    [ "$only" = "  " ] || case $only in *" $photo "*) ;; *) continue ;; esac
    case $experiment in
    1) scene=spring.pov ;;
    2) scene=series.pov ;;
    3) scene=parallel.pov ;;
    *) echo "answer_key.tsv: unknown experiment $experiment" >&2; exit 1 ;;
    esac
    size="482 793"
    [ "$photo" != ris5 ] || size="419 712"
    seed=${photo#ris}
    for s in $sizes; do
        echo "$photo $scene $mass $size $seed ${s%x}"
    done
done >"$work/jobs"
# the double-size renders first: they take longest
started=$(date +%s)
{ grep ' 2$' "$work/jobs" || true; grep -v ' 2$' "$work/jobs" || true; } |
    HOOKELAB_PHOTO_WORK="$work" xargs -L 1 -P "${PHOTO_JOBS:-6}" sh "$0" --one
echo "written to $out in $(($(date +%s) - started)) s"
