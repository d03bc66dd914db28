#!/bin/bash
# 10-autumn-valley: the edited copy of the photo, for tandrel-pack import.
# Usage: 10-autumn-valley.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The fir's own pixels: dark, and no bluer than green, not the haze behind it.
fir="g>=b && (r+g+b)/3<0.35"

# The pale scree copied onto the darker slope lower right of it, before it
# goes from its own place; only its grey comes, not the orange treetops.
cutout 330 136 130 76 480 188 3 "polygon 7,12 20,7 90,42 126,63 123,71 20,71 4,54" "min(1,max(0,(0.12-(r-b))*12))"
# A young fir like the one at the right, mirrored and smaller, on the meadow.
cutout 640 198 110 150 815 420 2 "polygon 38,0 49,21 63,42 73,70 75,87 2,87 4,77 14,49 28,21" "$fir" -flop -resize 70%
# A round bush of autumn leaves, from the bushes at the right, on the meadow.
paste 680 332 90 70 290 440 4 "ellipse 45,36 40,28 0,360"
# The boulder's shadow on the grass under it, before the boulder itself.
recolour 552 528 100 30 3 "ellipse 50,15 44,10 0,360" "1" -modulate 45
# A pale boulder of the mountain's limestone on the meadow, lit from above.
paste 630 70 70 46 560 500 1.2 "polygon 4,30 12,12 30,4 52,6 66,22 66,40 4,42" -modulate 115,12 \( -size 70x46 gradient:white-gray45 \) -compose Multiply -composite
# The scree taken away: the slope to its right goes over it.
paste 460 136 130 76 330 136 3 "polygon 7,12 20,7 90,42 126,63 123,71 20,71 4,54"
# A copy of the fir standing among the larches at the left.
cutout 640 198 110 150 170 225 4 "polygon 55,0 70,30 90,60 105,100 108,125 2,125 5,110 20,70 40,30" "$fir"
# The fir itself turned the brown of the larches: its dark needles only, by
# how dark they are, so the orange bush in front of it keeps its colour.
recolour 635 190 115 165 1.5 "polygon 58,8 70,25 85,55 100,85 110,110 107,140 85,155 55,158 25,155 10,140 15,110 30,80 43,50 53,25" "min(1,max(0,(0.4-(r+g+b)/3)*6)) * (g>=b ? 1 : 0)" -colorspace Gray -level 0,40% +level-colors "#3a200c","#b0703a"
# Pixels the feathered edges changed by a level or two take the photo's own
# back, so that import takes every change as it is.
settle 1.2
