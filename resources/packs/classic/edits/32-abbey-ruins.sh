#!/bin/bash
# 32-abbey-ruins: the edited copy of the photo, for tandrel-pack import.
# Usage: 32-abbey-ruins.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Where blue outweighs red the pixel is sky; the sky is paler at the left.
stone="min(1,max(0,(0.2-(b-r))/0.08))"
sky="1-$stone"

# A round cap like the one at the top left set on the broken top of the
# leaning shaft at the top right, lifted off its own paler sky.
cutout 74 27 40 26 843 16 1 "polygon 4,16 8,8 14,4 24,3 32,6 37,12 38,20 33,24 20,25 8,23" "$stone"
# The round cap on the leaning shaft at the top left gives way to the sky
# around it, down to the top of the wall.
fill 66 18 56 44 0.7 "polygon 6,28 11,16 19,9 31,9 41,15 48,23 49,34 30,33 20,32 13,32" 12 "$sky"
# A stone block like the one in the middle window hung under the arch of the
# small window at the left.
paste 286 277 44 20 78 300 1 "polygon 2,0 41,8 41,18 2,18"
# The stone block hanging from the arch into the middle window gives way to
# the sky around it.
fill 276 266 60 40 1 "polygon 10,12 54,20 54,35 10,35" 10 "$sky"
# The red block at the left of the wall made pale as the stones around it.
paste 276 389 62 30 276 389 1.5 "polygon 4,3 58,3 58,27 4,27" -modulate 135,35
# The long tan block right of the shaft made brown.
paste 484 368 100 24 484 368 1.5 "polygon 3,3 96,3 96,21 3,21" -modulate 72,75,97
# The pale block above the arch at the left, joint to joint, made dark and
# weathered.
paste 136 326 100 30 136 326 0.7 "polygon 11,9 92,8 93,24 36,24 30,18 18,14 11,13" -modulate 70,60,100
