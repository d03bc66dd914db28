#!/usr/bin/env bash
# Renders a contact sheet of the game's bitmaps, as the game gets them (bitmaps/*.bmp),
# magnified four times without smoothing, each labelled with id, size and depth; the
# transparent ones over a checkerboard and over the colour they are seen on. Below
# them: the status band assembled at twice its size, normal and pressed; a test panel
# built from the six frame pieces the way the game places them; the logo over a
# picture mosaic at 1x and 2x; the maker's logo; and the application icon.
# Usage: contact-sheet.sh [output.png]   (default: build/art-contact-sheet.png)
set -euo pipefail

art=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(cd "$art/../.." && pwd)/build/art-contact-sheet.png}
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

font=DejaVu-Sans
zoom=4
bmp() { echo "$art/bitmaps/$1.bmp"; }

caption() { # text file
    convert -background white -fill '#333333' -font "$font" -pointsize 13 label:"$1" "$2"
}

checker() { # width height file
    convert -size "$1x$2" xc: -fx "(floor(i/8)+floor(j/8))%2" -fill '#b4b4b4' -opaque black \
        -fill '#e6e6e6' -opaque white "$3"
}

# One tile per bitmap.
tiles=()
while read -r id name width height depth ground _; do
    case $id in '' | '#'*) continue ;; esac
    big_w=$((width * zoom))
    big_h=$((height * zoom))
    convert "$(bmp "$id")" -sample "${big_w}x${big_h}!" "$work/$id-big.png"
    if [ "$depth" = 32 ]; then
        checker "$big_w" "$big_h" "$work/$id-checker.png"
        convert "$work/$id-checker.png" "$work/$id-big.png" -composite "$work/$id-a.png"
        convert -size "${big_w}x${big_h}" "xc:$ground" "$work/$id-big.png" -composite "$work/$id-b.png"
        convert -background white "$work/$id-a.png" "$work/$id-b.png" -splice 6x0 +append "$work/$id-pic.png"
    else
        cp "$work/$id-big.png" "$work/$id-pic.png"
    fi
    caption "$id  ${width}x${height}  ${depth} bpp  $name" "$work/$id-cap.png"
    convert -background white "$work/$id-cap.png" "$work/$id-pic.png" -gravity west -append \
        -bordercolor white -border 8 "$work/tile-$id.png"
    tiles+=("$work/tile-$id.png")
done <"$art/bitmaps.txt"

# The status band of a 240-pixel-wide screen: time bar over 120 pixels with 70 of
# them left, five found circles, the hint key with three hints left, the menu key.
found_circle() { # index finds
    if [ "$1" -lt "$2" ]; then bmp 117; else bmp 116; fi
}

band() { # hint-key strip menu-key finds file
    local fill=84
    convert -size 240x10 xc:'#c68eef' \
        \( "$(bmp 102)" -filter point -resize "${fill}x10!" \) -geometry +0+0 -composite \
        "$(bmp 104)" -geometry +$((fill - 7))+0 -composite \
        "$(bmp 105)" -geometry +0+0 -composite \
        "$(found_circle 0 "$4")" -geometry +120+0 -composite \
        "$(found_circle 1 "$4")" -geometry +128+0 -composite \
        "$(found_circle 2 "$4")" -geometry +136+0 -composite \
        "$(found_circle 3 "$4")" -geometry +144+0 -composite \
        "$(found_circle 4 "$4")" -geometry +152+0 -composite \
        "$(bmp "$1")" -geometry +160+0 -composite \
        \( "$(bmp "$2")" -crop 12x10+36+0 +repage \) -geometry +180+0 -composite \
        "$(bmp "$3")" -geometry +200+0 -composite \
        "$5"
}
band 107 121 106 3 "$work/band.png"
band 119 122 118 2 "$work/band-pressed.png"
convert "$work/band.png" "$work/band-pressed.png" -background white -splice 0x4 -append \
    -sample 200% "$work/band-2x.png"
convert "$work/band.png" "$work/band-pressed.png" -background white -splice 0x4 -append \
    -sample 400% "$work/band-4x.png"
caption "status band at 2x (normal, then keys pressed)" "$work/band-cap.png"
caption "status band at 4x" "$work/band4-cap.png"
convert -background white "$work/band-cap.png" "$work/band-2x.png" "$work/band4-cap.png" \
    "$work/band-4x.png" -gravity west -append -bordercolor white -border 8 "$work/tile-band.png"

# A picture mosaic like the menu's: photo-like squares at half strength over purple.
mosaic() { # width height tile file
    convert -size "$1x$2" -seed 7 plasma:'#5f8f3f-#f2c27a' \
        \( -size "$1x$2" xc:'#9964c2' \) -compose blend -define compose:args=50 -composite \
        \( -size "$1x$2" xc: -fx "(floor(i/$3)+floor(j/$3))%2" -fill '#9964c2' -opaque black \
        -transparent white \) -compose over -composite "$4"
}

# The decorated panel: face (x, y, w, h) = (20, 22, 110, 70), pieces placed as the game does.
x=20 y=22 w=110 h=70
mosaic 160 120 20 "$work/panel-ground.png"
convert "$work/panel-ground.png" \
    \( "$(bmp 109)" -filter point -resize "13x${h}!" \) -geometry +$((x + w))+$y -composite \
    \( "$(bmp 110)" -filter point -resize "${w}x13!" \) -geometry +$x+$((y + h)) -composite \
    "$(bmp 111)" -geometry +$((x + w))+$((y + h)) -composite \
    "$(bmp 112)" -geometry +$((x - 10))+$((y - 11)) -composite \
    "$(bmp 113)" -geometry +$((x + w))+$((y - 11)) -composite \
    "$(bmp 114)" -geometry +$((x - 10))+$((y + h)) -composite \
    -fill '#a500ff' -draw "rectangle $((x - 10)),$y $((x - 5)),$((y + h - 1))" \
    -fill '#ffdbff' -draw "rectangle $((x - 4)),$y $((x - 1)),$((y + h - 1))" \
    -fill '#a500ff' -draw "rectangle $x,$((y - 11)) $((x + w - 1)),$((y - 6))" \
    -fill '#ffdbff' -draw "rectangle $x,$((y - 5)) $((x + w - 1)),$((y - 1))" \
    -fill '#ffdbff' -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
    "$(bmp 123)" -geometry +$((x + w - 72 + 48))+$y -composite \
    "$(bmp 123)" -geometry +$((x + w - 72 + 24))+$y -composite \
    "$(bmp 101)" -geometry +40+60 -composite \
    "$work/panel.png"
convert "$work/panel.png" -sample 300% "$work/panel-3x.png"
caption "test panel at 3x (pieces as placed by the game, stars, a miss mark)" "$work/panel-cap.png"
convert -background white "$work/panel-cap.png" "$work/panel-3x.png" -gravity west -append \
    -bordercolor white -border 8 "$work/tile-panel.png"

# The logo at rest over the menu's mosaic, at 1x and 2x.
mosaic 240 130 40 "$work/logo-ground.png"
convert "$work/logo-ground.png" "$(bmp 115)" -geometry +4+4 -composite "$work/logo-1x.png"
mosaic 480 250 80 "$work/logo-ground2.png"
convert "$work/logo-ground2.png" \( "$(bmp 115)" -filter triangle -resize 200% \) -geometry +8+8 \
    -composite "$work/logo-2x.png"
convert "$(bmp 120)" -sample 200% "$work/maker-2x.png"
caption "logo over a mosaic at 1x and 2x; maker's logo at 2x on its page colour" "$work/logo-cap.png"
convert -background white "$work/logo-1x.png" "$work/logo-2x.png" "$work/maker-2x.png" \
    -gravity west -splice 8x0 -gravity south +append "$work/logo-row.png"
convert -background white "$work/logo-cap.png" "$work/logo-row.png" -gravity west -append \
    -bordercolor white -border 8 "$work/tile-logo.png"

# The application icon at its three sizes, on light and dark.
icons=()
for n in 48 128 256; do
    png=$art/icon/hicolor/${n}x${n}/apps/tandrel.png
    convert -size "${n}x${n}" xc:'#f4f4f4' "$png" -composite "$work/icon-$n-l.png"
    convert -size "${n}x${n}" xc:'#303030' "$png" -composite "$work/icon-$n-d.png"
    icons+=("$work/icon-$n-l.png" "$work/icon-$n-d.png")
done
caption "application icon (tandrel) at 48, 128 and 256 px" "$work/icon-cap.png"
convert -background white "${icons[@]}" -gravity west -splice 8x0 -gravity south +append "$work/icon-row.png"
convert -background white "$work/icon-cap.png" "$work/icon-row.png" -gravity west -append \
    -bordercolor white -border 8 "$work/tile-icon.png"

# Bitmap tiles in rows of a bounded width, then the assembled views.
rows=()
row=()
row_width=0
for tile in "${tiles[@]}"; do
    tile_width=$(identify -format %w "$tile")
    if [ "${#row[@]}" -gt 0 ] && [ $((row_width + tile_width)) -gt 1200 ]; then
        convert -background white "${row[@]}" -gravity north +append "$work/row-${#rows[@]}.png"
        rows+=("$work/row-${#rows[@]}.png")
        row=()
        row_width=0
    fi
    row+=("$tile")
    row_width=$((row_width + tile_width))
done
convert -background white "${row[@]}" -gravity north +append "$work/row-${#rows[@]}.png"
rows+=("$work/row-${#rows[@]}.png")

convert -background white "${rows[@]}" "$work/tile-band.png" "$work/tile-panel.png" \
    "$work/tile-logo.png" "$work/tile-icon.png" -gravity northwest -append +repage -depth 8 "$out"
echo "contact sheet: $out"
