#!/bin/bash
# 01-fig-plate: the edited copy of the photo, for tandrel-pack import.
# Usage: 01-fig-plate.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# A second, smaller half fig, turned the other way, in the bowl at the upper
# right: a shape, not a colour select, since the flesh is as red as the bowl.
cutout 365 125 350 325 715 55 1 "ellipse 77,90 74,86 0,360 polygon 148,46 188,47 188,63 148,66" "1" -flop -resize 55%
# The fig's stalk longer: its pale pixels, moved a little to the left, over
# itself and the bowl, so that the cut end keeps its rim.
cutout 372 200 38 45 350 200 1 "polygon 0,0 30,0 36,45 0,45" "min(1,max(0,(g-0.45)*6))"
# The pale pitted spot on the darker patch of concrete taken away: the patch
# above it.
paste 55 270 50 34 55 318 2 "ellipse 25,17 22,15 0,360"
# The yellow piece at the fig's right taken away: the flesh beside it.
paste 592 278 58 76 638 278 2.5 "polygon 4,6 52,7 54,32 46,67 10,72"
# The shadow's pointed corner on the concrete cut off: lit concrete from
# below it.
paste 0 175 50 95 5 65 3 "polygon 0,20 45,0 43,94 0,70"
# The fig's shadow on the bowl reaching further down above the fig: the
# shadow's edge moved down, blurred widely so that it bends as a shadow does.
paste 390 84 100 80 390 100 8 "ellipse 50,40 30,20 0,360"
# The fig's white rim thicker on its left: only the rim's pale pixels, moved
# inwards over the flesh's edge, so that no second edge of the skin shows.
cutout 452 240 42 100 466 240 3 "ellipse 21,50 18,46 0,360" "min(1,max(0,((r+g+b)/3-0.7)*8))"
# Pixels the feathered edges changed by a level or two take the photo's own
# back, so that import takes every change as it is.
settle 0.8
