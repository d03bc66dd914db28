#!/bin/bash
# 14-raccoon: the edited copy of the photo, for tandrel-pack import.
# Usage: 14-raccoon.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The green of the leaves, not the grey fur, the paw or dry grass over them.
green="min(1,max(0,(g-max(r,b)-0.03)*12))"
# A leaf dried to straw: far lighter and paler than its green.
straw="-modulate 150,45,80"
# A leaf dead and brown: far darker than its green.
dead="-modulate 50,60,80"

# 1 The broad leaf under the front paw dried to straw.
recolour 540 470 420 90 1 "polygon 20,70 60,35 160,8 260,10 340,18 420,27 420,85 260,78 110,75" "$green" $straw
# 2 The lit blade at the right, below the ear, dried to straw.
recolour 850 165 110 95 1 "polygon 3,50 20,43 50,31 90,17 110,11 110,55 90,61 50,74 20,85 3,90" "$green" $straw
# 3 The curled leaf at the left dried to straw.
recolour 30 385 90 75 2 "polygon 8,15 40,7 70,10 82,25 65,55 50,67 15,63 5,40" "$green" $straw
# 4 The light band at the top right, running under the ear, dried to straw.
recolour 870 30 90 100 1 "polygon 5,58 30,40 70,18 90,9 90,51 70,60 30,82 5,95" "$green" $straw
# 5 The dim blade at the right edge between the two dark gaps below the lit
# one, dried to straw: being darker than the others, it is lightened further.
recolour 845 290 115 35 1 "polygon 5,11 35,10 75,8 115,5 115,28 75,28 35,28 5,28" "$green" -modulate 190,45,80
# 6 The blade below the cheek at the right, between two dark gaps, dried to
# straw.
recolour 730 330 230 80 1 "polygon 5,15 70,15 150,18 230,31 230,71 150,62 70,54 5,48" "$green" $straw
# 7 The thin blade lying across the fur left of the muzzle, from the clump
# of leaves to its tip, dead and brown. A looser green takes in its pale rim
# too, which would otherwise stay a green outline around the brown.
recolour 285 370 215 70 1 "polygon 8,48 45,42 95,32 170,15 210,8 210,18 170,30 95,47 45,58 8,62" \
    "min(1,max(0,(g-max(r,b)+0.01)*15))" $dead
