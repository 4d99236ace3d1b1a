#!/bin/sh
# Renders the nine set-up photos of the three experiments into assets/photos/ris1.jpg …
# ris9.jpg, and each again at twice its width and height into ris1@2x.jpg … ris9@2x.jpg for
# high-density screens. Needs povray (3.7) and cjpeg (libjpeg-turbo). The same sources always
# give the same bytes: no jitter, fixed anti-aliasing, one render thread, fixed JPEG settings.
#
# Usage: render.sh [1x|2x]   (both sizes when no size is given)
set -eu

sizes=${1:-1x 2x}
case "$sizes" in
1x | 2x | "1x 2x") ;;
*)
    echo "usage: $0 [1x|2x]" >&2
    exit 2
    ;;
esac

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/photos"
work=$(mktemp -d "${TMPDIR:-/tmp}/hookelab-photos.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# POV-Ray's default I/O policy lets a scene read only its own directory (and /tmp), so the
# scenes and the font are rendered from a scratch copy.
#
# The scenes are written for the photo's own size: the camera's field, the ruler's marks on
# the rows the program shows and every other choice follow image_width and image_height.
# A double-size render must show the same field with twice the pixels, so in the scratch
# copy both keywords stand for the photo's own size, the rendered size over PhotoScale
# (declared on the command line). With PhotoScale = 1 the scenes are unchanged.
cp "$here"/*.pov "$here"/*.inc "$work"/
for f in "$work"/*.pov "$work"/*.inc; do
    sed -e 's/\bimage_width\b/(image_width \/ PhotoScale)/g' \
        -e 's/\bimage_height\b/(image_height \/ PhotoScale)/g' "$f" >"$f.tmp"
    mv "$f.tmp" "$f"
done
cp "$root/assets/fonts/LiberationSans-Bold.ttf" "$work"/
mkdir -p "$out"

# render_one NAME SCENE LOAD_G WIDTH HEIGHT SCALE
render_one() {
    echo "rendering $1 ($2, $3 g, $4x$5)"
    if ! (cd "$work" && povray -I"$2" -O"$1.ppm" +FP +W"$4" +H"$5" +K"$3" \
        Declare=PhotoScale="$6" +A0.1 +AM1 +R3 -J +WT1 -D -P +Q9 >"$1.log" 2>&1); then
        cat "$work/$1.log" >&2
        exit 1
    fi
    cjpeg -quality 90 -sample 2x2 -dct int -outfile "$work/$1.jpg" "$work/$1.ppm"
}

# render NAME SCENE LOAD_G WIDTH HEIGHT: the photo at each size asked for
render() {
    for size in $sizes; do
        case $size in
        1x) render_one "$1" "$2" "$3" "$4" "$5" 1 ;;
        2x) render_one "$1@2x" "$2" "$3" $(($4 * 2)) $(($5 * 2)) 2 ;;
        esac
    done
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

render ris1 spring.pov 0 482 793
render ris2 spring.pov 100 482 793
render ris3 spring.pov 200 482 793
render ris4 series.pov 0 482 793
render ris5 series.pov 100 419 712
render ris6 series.pov 200 482 793
render ris7 parallel.pov 0 482 793
render ris8 parallel.pov 100 482 793
render ris9 parallel.pov 200 482 793

for size in $sizes; do
    suffix=$([ "$size" = 2x ] && echo @2x || true)
    add_orientation_tag "$work/ris1$suffix.jpg"
    for i in 1 2 3 4 5 6 7 8 9; do
        cp "$work/ris$i$suffix.jpg" "$out/ris$i$suffix.jpg"
    done
done
echo "written to $out"
