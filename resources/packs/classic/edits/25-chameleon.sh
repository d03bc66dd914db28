#!/bin/bash
# 25-chameleon: the edited copy of the photo, for tandrel-pack import.
# Usage: 25-chameleon.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The upright orange stripe low on the back: dark dotted skin from its left.
paste 692 345 75 135 735 330 2 "polygon 12,12 40,6 62,20 66,70 60,120 30,126 14,100 10,50"
# The orange patch near the tail: dark dotted skin from its left.
paste 672 470 75 90 730 495 2 "polygon 10,12 40,6 62,20 66,60 50,82 20,80 8,50"
# The big yellowing leaf at the left made green again.
yellow="min(1,max(0,(r-b-0.2)*5))"
recolour 40 262 130 240 3 "polygon 95,0 122,0 124,60 118,130 98,205 75,235 45,215 20,150 8,80 30,45 70,20" \
    "$yellow" -modulate 72,75,126
# The orange band right of the middle of the body: dotted skin from below it.
paste 636 392 105 90 612 272 2.5 "polygon 8,10 50,4 95,10 100,50 90,85 40,88 6,70"
# The two lower pale stripes on the flank and the pale scales between them:
# dark skin from right of them.
paste 635 398 105 100 525 398 2 "polygon 0,60 0,46 22,32 55,10 85,17 103,47 103,60 23,94 13,90"
# The black blotch in the orange of the neck: orange scales from right of it.
paste 532 197 46 92 489 197 2 "polygon 19,3 33,3 41,18 44,43 39,61 31,78 16,88 3,83 1,58 7,33 13,15"
# The spikes of the crest along the top of the back: the blurred leaves
# behind them spread in from above; the pale scales of the back below would
# turn the leaves into a flat pale band, so only the green above counts.
fill 420 0 190 60 1.5 "polygon 8,52 8,32 50,16 100,6 140,8 170,13 178,25 176,40 140,42 100,41 60,43 30,46" 10 "min(1,max(0,(g-b-0.05)*10))*(j<40)"
