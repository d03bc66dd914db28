#!/bin/bash
# 15-pagoda: the edited copy of the photo, for tandrel-pack import.
# Usage: 15-pagoda.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The finial on top of the roof taken off: the sky round it closes over it,
# down to the gilded cap it stood on.
fill 283 14 50 42 1.2 "polygon 8,8 42,8 43,37 7,37" 8 "b>0.75 && b>r+0.04"
# The lattice windows of the top storey, left and right, walled up: the dark
# red wall round them spreads over them.
fill 205 183 56 32 1.2 "rectangle 7,6 49,26" 6 "(r-b)>0.05 && (r+g+b)/3<0.3"
fill 302 181 68 34 1.2 "rectangle 7,6 61,28" 6 "(r-b)>0.05 && (r+g+b)/3<0.3"
# The orange tiles of the top roof in grey. The orange face under the right
# eave is left out: it shows as a separate speck at play size.
recolour 140 60 345 110 1 "polygon 150,14 190,14 250,60 275,76 275,108 30,108 2,98 100,60" "r>g+0.12 && g>b" -modulate 75,15,100
# The orange tiles of the front of the lowest roof in grey.
recolour 300 460 170 110 1 "polygon 4,50 158,50 158,108 4,108" "r>0.5 && r>g+0.15 && g>b+0.05" -modulate 75,15,100
# The gilded base of the middle balcony in pale stone.
recolour 136 326 360 26 1 "rectangle 2,3 357,23" "1" -modulate 150,35,100
# The openings at the left end of the lowest storey, where the sky shows
# through, closed: the dark inside of the storey spreads over them.
fill 124 402 40 40 1.2 "rectangle 4,6 21,26 rectangle 25,7 35,34" 6 "(r+g+b)/3<0.35"
