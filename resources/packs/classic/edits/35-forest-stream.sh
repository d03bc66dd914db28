#!/bin/bash
# 35-forest-stream: the edited copy of the photo, for tandrel-pack import.
# Usage: 35-forest-stream.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The dead stick leaning on the rocks left of the falls: the rocks left of it.
paste 360 236 44 76 404 236 2.5 "polygon 4,8 14,2 30,10 40,40 40,70 28,74 14,60 4,30"
# Two small falls gone, as if the water ran under the stones there, dark
# rock from near by in their place.
# The fall below the high falls: the shaded rock left of the high falls.
paste 450 248 80 22 506 288 3 "polygon 4,5 40,3 76,5 77,18 40,20 3,18"
# The fall in the stream low in the middle: the rocks left of the fall above.
paste 372 312 66 28 436 368 3 "polygon 4,6 33,3 62,6 63,23 33,26 3,23"
# The dark hollow under the rock left of the stream: the rock above it.
paste 296 320 90 66 296 380 4 "polygon 6,8 40,2 84,6 86,40 70,60 30,64 6,50"
# The ivy on the rock at the right: the bare rock left of it.
paste 725 443 75 40 800 443 3 "polygon 5,5 35,2 70,6 72,34 40,38 5,34"
# The foot of the young tree in the wood at the top left: the undergrowth
# left of it.
paste 158 92 40 82 198 92 3 "polygon 6,6 30,4 36,30 34,70 30,80 6,80 3,40"
# The thin tree at the right, from the top of the picture down to its foot:
# the wood right of it. The picture's top two rows keep it, so that the
# edit has a border of untouched pixels all round.
paste 928 0 30 262 898 0 2 "polygon 3,10 26,10 26,248 22,256 2,256 1,248"
