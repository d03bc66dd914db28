#!/bin/bash
# 36-dog-in-woods: the edited copy of the photo, for tandrel-pack import.
# Usage: 36-dog-in-woods.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The green plant's own pixels: green above red, not the brown leaves.
leaf="min(1,max(0,(g-r-0.02)/0.06))"

# A green plant like the one right of the dog grown on the path in front.
cutout 626 238 70 44 300 520 1 "ellipse 35,22 33,20 0,360" "$leaf"
# A piece of pale broken wood like the one on the log right of it laid on
# the log at the left.
paste 285 266 90 32 4 258 1.5 "polygon 1,12 40,5 88,3 88,26 45,29 3,30"
# The pale broken wood on top of the log left of the dog: the leaves above it.
paste 272 226 106 44 272 264 2 "polygon 3,14 50,6 103,4 103,38 50,40 3,42"
# The dog's tail: leaves from above it.
paste 526 282 48 40 526 326 1.5 "polygon 2,2 16,4 31,12 43,24 46,35 38,38 25,30 10,22 2,17"
# A stretch of the fallen log at the left broken away, with ragged ends:
# leaves from below it.
paste 118 362 86 62 118 288 2 "polygon 6,2 14,16 8,30 12,46 6,60 80,60 74,44 80,30 72,14 80,2"
# The green plant on the ground right of the dog: leaves from below it.
paste 626 284 70 44 626 238 2 "ellipse 35,22 32,19 0,360"
# The dog's pale grey muzzle made as dark as its coat.
recolour 405 240 55 45 1 "ellipse 27,22 24,17 0,360" "min(1,max(0,(intensity-0.1)/0.15))" \
    -modulate 30,100 -fill "rgb(6,30,28)" -colorize 65
