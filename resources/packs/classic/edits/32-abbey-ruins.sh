#!/bin/bash
# 32-abbey-ruins: the edited copy of the photo, for tandrel-pack import.
# Usage: 32-abbey-ruins.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# A round cap like the one at the top left set on the broken top of the
# leaning shaft at the top right.
paste 74 27 40 26 843 16 1 "polygon 4,16 8,8 14,4 24,3 32,6 37,12 38,20 33,24 20,25 8,23"
# The round cap on the leaning shaft at the top left: sky from beside it.
paste 16 24 44 32 72 24 1.5 "ellipse 22,16 20,13 0,360"
# A stone block like the one in the middle window hung under the arch of the
# small window at the left.
paste 286 277 44 20 78 300 1 "polygon 2,0 41,8 41,18 2,18"
# The stone block hanging from the arch into the middle window: sky from
# beside it, under the arch's edge.
paste 243 274 46 24 286 274 1 "polygon 1,4 44,12 44,23 1,23"
# The red block at the left of the wall made pale as the stones around it.
paste 276 389 62 30 276 389 1.5 "polygon 4,3 58,3 58,27 4,27" -modulate 135,35
# The long tan block right of the shaft made brown.
paste 484 368 100 24 484 368 1.5 "polygon 3,3 96,3 96,21 3,21" -modulate 72,75,97
# A pale green-grey block above it made red-brown.
paste 606 327 58 26 606 327 1.5 "polygon 3,3 54,3 54,23 3,23" -modulate 80,150,75
