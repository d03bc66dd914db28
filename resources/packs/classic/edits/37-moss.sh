#!/bin/bash
# 37-moss: the edited copy of the photo, for tandrel-pack import.
# Usage: 37-moss.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The moss's green picks itself out by green above blue; the dark soil
# between the stars does not, so a star's colour changes without a disc of
# paint around it.
moss="min(1,max(0,(g-b-0.08)*5))"
# star X Y OPTIONS...: the star centred at X,Y (and the tips of its
# neighbours that reach into it) takes the options.
star() {
    recolour $(($1 - 50)) $(($2 - 50)) 100 100 3 "circle 50,50 50,8" "$moss" "${@:3}"
}
# Stars die as the brown ones at the bottom of the photo, darker than the
# living ones, or dry out pale and lighter: a change of lightness that shows
# in every vision, not a turn of hue alone.
dead="-modulate 55,70,75"
dry="-modulate 165,40,82"

star 150 135 $dead
star 450 145 $dry
star 830 150 $dead
star 200 320 $dry
star 105 445 $dead
star 700 400 $dry
star 860 480 $dead
star 620 210 $dead
star 310 185 $dead
# The one orange star turned the dark brown of the dead ones.
recolour 500 320 100 100 3 "circle 50,50 50,8" "min(1,max(0,(r-b-0.2)*5))" -modulate 40,60,95
