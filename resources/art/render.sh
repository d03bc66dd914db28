#!/usr/bin/env bash
# Renders the artwork from its SVG sources:
#   svg/<id>-<name>.svg -> png/<id>.png (exactly the size listed in bitmaps.txt)
#                       -> bitmaps/<id>.bmp (at the listed depth)
#   icon/tandrel.svg    -> icon/hicolor/<n>x<n>/apps/tandrel.png for n = 48, 128, 256
# Depths: 32 is a BMP with straight alpha (the loader premultiplies), 16 is RGB565,
# 8 is a palette BMP of at most 256 colours, quantised without dithering.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail

art=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$art/png" "$art/bitmaps"

fail() {
    echo "render.sh: $*" >&2
    exit 1
}

# An 8-bit palette BMP. ImageMagick writes 1 or 4 bits per pixel when the colour
# map is small, so a picture of 16 colours or fewer is quantised together with a
# row of 32 greys that grows the map past 16 entries, and that row is cut off again.
write_palette_bmp() {
    local png=$1 bmp=$2 width=$3 height=$4 colours
    colours=$(convert "$png" -alpha off -format %k info:)
    if [ "$colours" -le 16 ]; then
        convert "$png" -alpha off \( -size 32x1 gradient:black-white \) -append \
            -dither None -colors 256 -crop "${width}x${height}+0+0" +repage \
            -type Palette -compress None "BMP3:$bmp"
    else
        convert "$png" -alpha off -dither None -colors 256 \
            -type Palette -compress None "BMP3:$bmp"
    fi
}

while read -r id name width height depth ground _; do
    case $id in '' | '#'*) continue ;; esac
    svg=$art/svg/$id-$name.svg
    png=$art/png/$id.png
    bmp=$art/bitmaps/$id.bmp
    [ -f "$svg" ] || fail "missing $svg"
    rsvg-convert --width "$width" --height "$height" --output "$png" "$svg"
    size=$(identify -format '%wx%h' "$png")
    [ "$size" = "${width}x${height}" ] || fail "$png is $size, not ${width}x${height}"
    case $depth in
        32) convert "$png" -alpha set -define bmp:format=bmp4 "BMP:$bmp" ;;
        16) convert "$png" -background "$ground" -alpha remove -alpha off \
                -define bmp:subtype=RGB565 "BMP:$bmp" ;;
        8) convert "$png" -background "$ground" -alpha remove "$png.flat.png"
           write_palette_bmp "$png.flat.png" "$bmp" "$width" "$height"
           rm -f "$png.flat.png" ;;
        *) fail "$id: unsupported depth $depth" ;;
    esac
    echo "$id $name ${width}x${height} ${depth} bpp"
done <"$art/bitmaps.txt"

for n in 48 128 256; do
    out=$art/icon/hicolor/${n}x${n}/apps/tandrel.png
    mkdir -p "$(dirname "$out")"
    rsvg-convert --width "$n" --height "$n" --output "$out" "$art/icon/tandrel.svg"
    echo "icon ${n}x${n}"
done

"$art/check-bitmaps.sh"
