#!/bin/bash
# 13-honeybee: the edited copy of the photo, for tandrel-pack import.
# Usage: 13-honeybee.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The small beetle on the petal at the right taken away: the out-of-focus
# orange of the flower behind it closes over it.
fill 765 210 90 45 1.2 "polygon 2,20 22,12 50,5 75,1 89,8 88,32 35,41 2,41" 10 "r>g+0.15 && r>b"
# Two tall florets at the top of the flower's centre taken away (the one at
# the right down to the florets round its foot, the middle one of a pair):
# the blurred petals behind them, all but the yellow florets, spread over.
fill 585 85 45 100 1.5 "polygon 10,6 20,4 31,8 32,40 35,92 10,92 9,40" 8 "(r>0.55 && g>0.4 && b<0.3) ? 0 : 1"
fill 510 88 50 70 1.5 "polygon 10,8 20,5 33,8 40,30 42,60 14,60 8,30" 8 "(r>0.55 && g>0.4 && b<0.3) ? 0 : 1"
# The first black stripe of the abdomen in the orange of the segments round
# it: only its dark pixels, mapped by lightness, so the hairs stay.
recolour 100 300 120 65 1.2 "polygon 8,33 50,20 107,8 112,18 112,35 50,48 12,55" "(r+g+b)/3<0.3" -colorspace Gray -level 0,35% +level-colors "#5a2a08","#d88a2a"
# The load of pollen on the hind leg pale instead of orange.
recolour 280 420 65 75 1.2 "polygon 10,10 50,8 55,60 20,66" "r>0.5 && r>b+0.2" -modulate 150,25,100
# The black eye, and the front leg that reaches into the flower, in brown,
# their highlights kept.
recolour 295 50 90 95 1.2 "ellipse 45,47 36,42 0,360" "(r+g+b)/3<0.3" -colorspace Gray -level 0,30% +level-colors "#3a2008","#a06a30"
recolour 290 180 200 70 1.2 "polygon 8,20 45,10 105,25 180,35 192,52 170,60 105,50 40,35 10,45" "(r+g+b)/3<0.3" -colorspace Gray -level 0,30% +level-colors "#3a2008","#a06a30"
