#!/bin/bash
# 02-espresso: the edited copy of the photo, for tandrel-pack import.
# Usage: 02-espresso.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The pale arc of light on the crema taken away: the crema is smooth enough
# to close over it from its own darker pixels around.
fill 390 155 175 90 2 "polygon 5,22 18,11 43,5 70,4 92,8 114,15 143,32 157,47 167,63 170,82 158,84 152,70 142,56 131,44 106,29 88,22 70,18 43,19 22,25 13,33" 6 "g<0.66"
# The white shine on the cup's handle taken away, from the red glaze around it.
fill 335 373 55 36 3 "ellipse 27,17 22,14 0,360" 6 "g<0.36"
# The broad pale reflection on the saucer's left taken away: only the glaze's
# own red counts as ground, so that the reflection does not spread.
fill 190 262 95 85 3 "polygon 8,75 30,50 55,22 72,12 80,20 75,40 40,70 18,82" 8 "g<0.3"
# The pale worn patch on the table at the left edge taken away: the wood
# above it and to the right, along the grain, so that the stripes run on.
paste 45 312 60 42 5 340 2 "polygon 0,4 47,2 51,22 25,40 0,42"
# The spoon's handle shorter: its paddle squashed to 70% of its height onto
# the handle's own lower part, so that its rounded end stays; then the wood
# from along the grain over what the old paddle covered and the new does not.
cutout 628 84 56 80 628 108 1 "polygon 8,4 16,2 32,2 40,4 48,9 52,15 50,24 46,31 42,38 39,46 37,55 24,55 22,46 20,39 12,27 6,14 5,8" "1" -resize 100%x70%
paste 686 35 60 85 626 80 1.5 "polygon 9,8 17,5 36,5 44,7 52,17 56,26 54,38 50,48 46,58 43,70 41,82 25,82 23,70 21,60 13,42 7,24 6,15 fill black polygon 10,32 18,30 34,30 42,32 50,37 54,43 52,52 48,59 44,66 41,74 39,83 26,83 24,74 22,67 14,55 8,42 7,36"
# A long splinter broken off the table's edge at the top left: the dark
# ground beyond the table, from just above, over a shallow strip of the edge.
paste 42 6 92 75 70 34 0.8 "polygon 2,71 16,72 27,66 37,60 47,52 57,43 67,33 76,24 86,11 88,5 2,67"
# The big white shine on the spoon's bowl taken away: a piece of the bowl's
# own reflections from below it, since a fill would leave a smooth grey blot.
paste 528 446 36 30 546 402 3 "ellipse 18,15 15,12 0,360"
