#!/bin/bash
# 24-rowing-boats: the edited copy of the photo, for tandrel-pack import.
# Usage: 24-rowing-boats.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The sign on the bow of the boat at the front: the hull further along the
# same planks.
paste 122 421 70 46 62 442 1.5 "polygon 3,21 62,2 67,20 7,44"
# The lower end of the board lying between the boats: gravel from below it,
# so the board is shorter.
paste 322 460 52 64 322 398 1.5 "polygon 3,0 46,0 49,62 6,62"
# The curved backrest at the stern of the big boat at the front left: the
# lake above it.
paste 244 254 100 22 244 268 1 "polygon 3,14 16,7 46,3 76,4 96,8 96,14 76,12 46,11 16,15 3,20"
# The backrest of the third boat from the right.
paste 646 231 74 19 646 245 1 "polygon 2,3 70,1 71,12 3,16"
# The backrest of the boat at the left edge, where it stands against the lake.
paste 62 262 76 16 62 276 1 "polygon 3,3 72,2 72,12 3,13"
# The backrest of the fourth boat from the left.
paste 490 240 72 16 490 254 1 "polygon 3,3 68,3 68,10 3,10"
# The tall posts at the end of the jetty: the lake and the shore beside them.
paste 800 168 40 58 822 168 1 "rectangle 4,2 38,55"
