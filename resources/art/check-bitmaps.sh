#!/usr/bin/env bash
# Checks the rendered artwork against bitmaps.txt by reading the files themselves:
# each BMP's header (signature, width, height, bit count, compression, colour masks,
# palette size), that the pixel data fits in the file, that the PNG has the listed
# size, that 32-bit bitmaps really carry transparency, and that pieces the game
# stretches are alike along the stretch. Exits nonzero on the first mismatch.
# Usage: check-bitmaps.sh [bitmaps folder [id...]]
#   folder defaults to bitmaps/ beside this script; ids limit the check to those bitmaps.
set -euo pipefail

art=$(cd "$(dirname "$0")" && pwd)
bitmaps=${1:-$art/bitmaps}
only=" ${*:2} "
status=0

complain() {
    echo "check-bitmaps: $*" >&2
    status=1
}

# Little-endian unsigned integer of $3 bytes at offset $2 of file $1.
read_uint() {
    od -An -t u"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '
}

# Signed 32-bit integer at offset $2 of file $1.
read_int32() {
    od -An -t d4 -j "$2" -N 4 --endian=little "$1" | tr -d ' '
}

# 0 when every column (x) or every row (y) of the picture equals the first one.
alike_along() {
    local file=$1 axis=$2 width=$3 height=$4 first differing
    if [ "$axis" = x ]; then
        first=1x${height}+0+0
    else
        first=${width}x1+0+0
    fi
    convert "$file" -crop "$first" +repage -sample "${width}x${height}!" "PNG32:$scratch"
    differing=$(compare -metric AE "$file" "$scratch" null: 2>&1) || true
    [ "$differing" = 0 ]
}

scratch=$(mktemp --suffix=.png)
trap 'rm -f "$scratch"' EXIT

while read -r id _name width height depth _ground stretch; do
    case $id in '' | '#'*) continue ;; esac
    if [ "$only" != "  " ] && [[ $only != *" $id "* ]]; then
        continue
    fi
    bmp=$bitmaps/$id.bmp
    png=$art/png/$id.png
    if [ ! -f "$bmp" ]; then
        complain "$id: $bmp is missing"
        continue
    fi
    if [ "$(head -c 2 "$bmp")" != BM ]; then
        complain "$id: $bmp is not a BMP file"
        continue
    fi
    file_size=$(stat -c %s "$bmp")
    pixels_at=$(read_uint "$bmp" 10 4)
    header_size=$(read_uint "$bmp" 14 4)
    bmp_width=$(read_int32 "$bmp" 18)
    bmp_height=$(read_int32 "$bmp" 22)
    bmp_height=${bmp_height#-}
    bit_count=$(read_uint "$bmp" 28 2)
    compression=$(read_uint "$bmp" 30 4)

    [ "$bmp_width" = "$width" ] || complain "$id: BMP width $bmp_width, want $width"
    [ "$bmp_height" = "$height" ] || complain "$id: BMP height $bmp_height, want $height"
    [ "$bit_count" = "$depth" ] || complain "$id: BMP has $bit_count bits per pixel, want $depth"
    # Rows are padded to whole 32-bit words.
    stride=$((((width * bit_count + 31) >> 5) << 2))
    [ $((pixels_at + stride * height)) -le "$file_size" ] ||
        complain "$id: pixel data runs past the end of $bmp"

    case $depth in
        8)
            [ "$compression" = 0 ] || complain "$id: 8-bit BMP is compressed ($compression)"
            colours_used=$(read_uint "$bmp" 46 4)
            [ "$colours_used" -le 256 ] || complain "$id: palette of $colours_used colours"
            ;;
        16)
            # RGB565 is only expressed with bit-field masks right after the 40-byte header part.
            [ "$compression" = 3 ] || complain "$id: 16-bit BMP without colour masks"
            masks="$(read_uint "$bmp" 54 4) $(read_uint "$bmp" 58 4) $(read_uint "$bmp" 62 4)"
            [ "$masks" = "63488 2016 31" ] || complain "$id: 16-bit masks $masks are not RGB565"
            ;;
        32)
            [ "$header_size" -ge 56 ] || complain "$id: 32-bit BMP header has no alpha mask"
            if [ "$header_size" -ge 56 ]; then
                alpha_mask=$(read_uint "$bmp" 66 4)
                [ "$alpha_mask" = 4278190080 ] || complain "$id: alpha mask $alpha_mask"
            fi
            opaque=$(identify -format '%[opaque]' "$bmp")
            [ "${opaque,,}" = false ] ||
                complain "$id: 32-bit bitmap has no transparent pixel"
            ;;
    esac

    if [ ! -f "$png" ]; then
        complain "$id: $png is missing"
    else
        png_size=$(identify -format '%wx%h' "$png")
        [ "$png_size" = "${width}x${height}" ] || complain "$id: PNG is $png_size"
    fi
    if [ "$stretch" != - ]; then
        alike_along "$bmp" "$stretch" "$width" "$height" ||
            complain "$id: not alike along $stretch, but the game stretches it that way"
    fi
done <"$art/bitmaps.txt"

exit $status
