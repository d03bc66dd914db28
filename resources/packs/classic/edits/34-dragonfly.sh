#!/bin/bash
# 34-dragonfly: the edited copy of the photo, for tandrel-pack import.
# Usage: 34-dragonfly.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Only the blue sky counts as ground where a leaf against it goes.
sky="min(1,max(0,(b-r-0.25)*8))"
# The yellow leaf at the top left.
fill 50 20 120 150 1 "polygon 10,22 24,9 52,12 74,32 94,58 104,85 104,108 88,112 60,94 34,84 14,62" 14 "$sky"
# The leaf right of the bare twig, above the dragonfly.
fill 560 88 84 74 1 "polygon 12,14 40,6 64,8 70,40 44,60 14,50" 12 "$sky"

# Leaves that turn: yellow ones made green, a shade darker, and green ones
# dried brown and darker still, so that each shows in lightness and not in
# hue alone. Only the leaf's own yellow and green take the colour, not the
# blue sky seen through the foliage; the leaves are out of focus, so a
# soft-edged shape follows them.
leaf="min(1,max(0,(g-b-0.03)*6))"
greened="-modulate 75,65,118"
browned="-modulate 62,75,84"
# The yellow leaves in the sky at the left.
recolour 90 235 75 65 3 "polygon 10,12 40,6 62,15 65,45 45,60 15,55 6,30" "$leaf" $greened
# The yellow leaf left of the top middle.
recolour 230 88 60 60 3 "ellipse 28,29 22,24 0,360" "$leaf" $greened
# The olive leaf at the right above the big pale one.
recolour 780 295 100 85 3 "polygon 10,15 50,8 90,20 88,60 60,75 20,70 8,45" "$leaf" $greened
# The big pale green leaf at the right.
recolour 810 395 95 105 3 "polygon 15,25 50,13 80,25 85,65 60,95 25,95 10,65" "$leaf" $browned
# The pale green leaf at the top right.
recolour 680 100 90 60 3 "polygon 10,12 40,6 78,12 82,40 50,52 15,48" "$leaf" $browned
