#!/usr/bin/env bash
# Makes sure check-bitmaps.sh is not a rubber stamp: it must reject a set of bitmaps
# in which one file has the wrong size, depth, colour masks or transparency, or a
# stretched piece whose columns differ. Each case breaks one copy of the real set.
set -euo pipefail

art=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect_rejected() { # description, id of the broken bitmap, then a command that breaks it
    local what=$1 id=$2
    shift 2
    rm -rf "$work/set"
    cp -r "$art/bitmaps" "$work/set"
    "$@"
    if "$art/check-bitmaps.sh" "$work/set" "$id" >"$work/log" 2>&1; then
        echo "check-bitmaps accepted $what" >&2
        failures=$((failures + 1))
    else
        echo "rejected $what: $(head -n 1 "$work/log")"
    fi
}

s=$work/set
expect_rejected "a missing bitmap" 117 rm "$s/117.bmp"
expect_rejected "a file that is not a BMP" 117 cp "$art/png/117.png" "$s/117.bmp"
expect_rejected "a 4-bit palette bitmap" 116 \
    convert "$art/png/116.png" -colors 8 -type Palette -compress None "BMP3:$s/116.bmp"
expect_rejected "an RLE-compressed palette bitmap" 121 \
    convert "$art/png/121.png" -colors 200 -type Palette -compress RLE "BMP3:$s/121.bmp"
expect_rejected "a bitmap one pixel too wide" 123 \
    convert "$art/png/123.png" -resize '25x24!' -define bmp:subtype=RGB565 "BMP:$s/123.bmp"
expect_rejected "a bitmap one pixel too short" 120 \
    convert "$art/png/120.png" -resize '160x43!' -colors 256 -type Palette -compress None "BMP3:$s/120.bmp"
expect_rejected "a 24-bit bitmap where 16 bits are wanted" 106 \
    convert "$art/png/106.png" -alpha off "BMP3:$s/106.bmp"
expect_rejected "a 16-bit bitmap in RGB555" 107 \
    convert "$art/png/107.png" -alpha off -define bmp:subtype=RGB555 "BMP:$s/107.bmp"
expect_rejected "a 32-bit bitmap without transparency" 101 \
    convert "$art/png/101.png" -background white -alpha remove -alpha set \
    -define bmp:format=bmp4 "BMP:$s/101.bmp"
expect_rejected "a stretched piece with one odd column" 110 \
    convert "$art/png/110.png" -fill red -draw 'point 9,5' -define bmp:format=bmp4 "BMP:$s/110.bmp"
expect_rejected "a stretched piece with one odd row" 109 \
    convert "$art/png/109.png" -fill red -draw 'point 5,9' -define bmp:format=bmp4 "BMP:$s/109.bmp"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "check-bitmaps rejected every broken set"
