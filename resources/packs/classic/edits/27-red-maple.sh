#!/bin/bash
# 27-red-maple: the edited copy of the photo, for tandrel-pack import.
# Usage: 27-red-maple.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The leaves' own dark red, not the pale pink blur of the leaves behind them.
leaf="min(1,max(0,(r-g-0.15)*6))*min(1,max(0,(0.42-intensity)*8))"

# A small leaf added in front of the foot of the trunk: the big leaf at the
# bottom left, turned about and made small, lifted off the dark ground around
# it. It is taken before that leaf turns orange below. Its two lower lobes
# were cut by the picture's edge, so it stands just above the bottom edge.
cutout 29 367 358 250 402 556 1 "polygon 86,37 73,14 37,0 35,13 12,14 0,31 23,59 42,59 46,43 51,59 65,59" "$leaf" -flop -resize 24%

# The big leaf at the bottom left turned the lit orange of the leaves at the
# top, far lighter than its red. It reaches the bottom of the picture; the
# last rows keep it, so that the edit has a border of untouched pixels.
recolour 25 365 365 255 1 "polygon 4,158 55,62 225,2 322,58 362,130 264,248 188,248 168,182 148,248 90,248" \
    "$leaf" -modulate 175,100,112
# The leaf low in the middle turned a yellower orange, lighter still. It too
# reaches the bottom of the picture.
recolour 495 400 280 220 1 "polygon 33,56 115,78 151,8 167,88 271,140 220,148 185,215 95,215 9,215 73,142 60,115" \
    "$leaf" -modulate 180,70,114
# The dark leaf hanging below the branch, left of the trunk, turned orange.
recolour 135 140 225 170 2 "polygon 5,60 40,20 105,10 165,25 220,65 165,75 155,140 130,135 95,100 83,160 25,165 5,120" \
    "$leaf" -modulate 175,100,112

# Leaves lit pale by the sun turn the deep red of the leaves in shade, far
# darker: only their pale part, not the red leaves lying over them.
deep="-modulate 70 -fill rgb(175,18,38) -colorize 75%"
pale="min(1,max(0,(g-0.3)*5))"
# The pale lit leaf at the top, left of the white gap.
recolour 372 25 110 125 2 "polygon 23,65 28,35 48,13 73,15 98,27 103,43 93,60 73,85 53,110 38,117 18,115 11,85" \
    "$pale" $deep
# The pale lit leaf right of the bunch of seeds in the middle.
recolour 665 215 95 135 2 "polygon 10,65 35,42 52,35 65,12 77,8 87,45 80,72 77,85 68,105 45,122 28,125 18,105" \
    "$pale" $deep
# The larger white gap in the crown at the top closed: the red of the leaves
# around it spreads in, as a leaf out of focus behind them would show, and
# not the pale pink of the blurred leaf beside it.
fill 500 100 60 105 2 "polygon 8,40 18,16 36,10 47,24 50,60 47,92 30,100 16,92 12,65" 10 \
    "min(1,max(0,(r-g-0.45)*6))"
# The crumpled dark red seeds at the right dried brown, lighter than their
# red, so that the change shows in every vision.
recolour 822 410 66 78 2 "polygon 10,20 30,8 50,15 58,40 53,58 40,65 28,70 13,62 8,45" \
    "$leaf" -modulate 170,50,115
