#!/bin/bash
# 28-daisies: the edited copy of the photo, for tandrel-pack import.
# Usage: 28-daisies.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Pink and purple petals pick themselves out by blue above green; white
# petals, the brown wall and the green leaves do not.
petals="min(1,max(0,(b-g)*6))"

# The long petal at the left of the purple flower at the top: the brown wall
# beside it, taken wide enough that the petal's soft rim goes too.
paste 133 3 110 130 223 3 2.5 "polygon 0,10 30,6 64,28 93,64 101,100 91,128 74,121 46,92 16,60 0,40"
# The tall white petal at the top of the flowers at the left: the wall above
# and left of it, clear of the pink petals below.
paste 40 40 78 128 106 70 2.5 "polygon 5,6 26,0 52,22 68,66 72,106 64,124 50,124 40,116 16,92 3,52"
# The purple bud at the bottom left turned pale.
recolour 3 505 130 80 1.5 "polygon 5,15 40,5 80,3 100,8 125,22 125,50 100,62 60,72 20,66 3,45" "$petals" \
    -modulate 135,30
# The yellow centre of the big daisy turned brown.
recolour 470 240 95 105 1.5 "ellipse 47,52 45,50 0,360" "min(1,max(0,(g-b-0.15)*4))" -modulate 55,70
# The purple flower at the top right turned white.
recolour 745 100 150 130 1.5 "polygon 25,55 40,22 70,10 115,20 145,60 140,100 95,115 60,120 40,105 25,85" \
    "$petals" -modulate 125,15
# The pink bud at the bottom right: the blurred wall and stem right of it;
# the green cup it sat in stays on its stem.
paste 792 505 80 115 718 505 3 "polygon 12,22 30,10 52,18 68,40 76,70 76,100 40,102 8,100 6,80 14,66"
# The two pale lavender petals left of the big daisy turned the pink of the
# flowers around them: only their light pixels, not the wall behind.
recolour 270 155 145 145 1.5 "polygon 22,12 60,5 115,55 125,95 80,120 45,130 24,115 18,55" \
    "$petals*min(1,max(0,(intensity-0.45)*8))" -fill "rgb(175,45,140)" -colorize 60
