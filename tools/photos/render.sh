#!/bin/sh
# Renders the nine set-up photos of the three experiments into assets/photos/ris1.jpg …
# ris9.jpg. Needs povray (3.7) and cjpeg (libjpeg-turbo). The same sources always give the
# same bytes: no jitter, fixed anti-aliasing, one render thread, fixed JPEG settings.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/photos"
work=$(mktemp -d "${TMPDIR:-/tmp}/hookelab-photos.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# POV-Ray's default I/O policy lets a scene read only its own directory (and /tmp), so the
# scenes and the font are rendered from a scratch copy.
cp "$here"/*.pov "$here"/*.inc "$work"/
cp "$root/assets/fonts/LiberationSans-Bold.ttf" "$work"/
mkdir -p "$out"

# render NAME SCENE LOAD_G WIDTH HEIGHT
render() {
    echo "rendering $1 ($2, $3 g, $4x$5)"
    if ! (cd "$work" && povray -I"$2" -O"$1.ppm" +FP +W"$4" +H"$5" +K"$3" \
        +A0.1 +AM1 +R3 -J +WT1 -D -P +Q9 >"$1.log" 2>&1); then
        cat "$work/$1.log" >&2
        exit 1
    fi
    cjpeg -quality 90 -sample 2x2 -dct int -outfile "$work/$1.jpg" "$work/$1.ppm"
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

add_orientation_tag "$work/ris1.jpg"

for i in 1 2 3 4 5 6 7 8 9; do
    cp "$work/ris$i.jpg" "$out/ris$i.jpg"
done
echo "written to $out"
