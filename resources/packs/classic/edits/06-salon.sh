#!/bin/bash
# 06-salon: the edited copy of the photo, for tandrel-pack import.
# Usage: 06-salon.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# A card like the one on the table, a little larger as it is nearer, left
# on the sofa's seat (taken before the one on the table goes).
paste 468 452 73 39 384 411 0.8 "polygon 9,21 16,13 64,20 60,31 18,31" -resize 130% -crop 73x39+0+0 +repage
# A smaller copy of the portrait hung on the right wall.
paste 385 203 115 150 865 190 1 "rectangle 1,1 78,103" -resize 70%
# The portrait mirrored inside its frame.
paste 395 214 98 140 395 214 1.2 "rectangle 2,16 95,137" -flop
# Both armchairs in gold upholstery: lighter and less red, so that the
# change shows in every vision, not as a change of hue alone.
paste 200 400 160 175 200 400 1.5 "polygon 8,4 20,2 32,28 42,60 48,74 100,60 126,60 138,95 146,130 142,166 50,166 38,120 32,95 14,50" -modulate 160,80,112
paste 620 352 120 125 620 352 1.5 "polygon 56,18 80,11 102,18 108,33 106,68 108,80 97,92 92,116 70,116 40,108 22,98 13,88 12,67 21,60 52,61 53,38" -modulate 160,80,112
# A small mirror below the new portrait, in a frame like the portrait's,
# showing the window, the curtain and the gold armchair across the room.
paste 385 203 115 150 870 318 1 "rectangle 1,1 68,88" -resize 70x90!
paste 40 70 300 420 876 324 0.8 "rectangle 0,0 57,77" -resize 58x78! -flop
# The card on the left of the table top: the table's brown closes over it.
fill 466 454 60 28 1.5 "polygon 7,5 20,5 53,10 52,23 6,19 4,12" 6 "(r-b)>0.14"
