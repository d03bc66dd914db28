#!/bin/bash
# 19-meadow: the edited copy of the photo, for tandrel-pack import.
# Usage: 19-meadow.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Three blurred buds at the left taken away: blurred grass from beside each
# goes over it through a softly edged oval, which a spread of the ground
# would show as a flat patch where the grass behind changes shade.
paste 95 115 95 120 175 115 8 "ellipse 47,60 34,50 0,360"
paste 70 140 70 90 70 235 5 "ellipse 35,45 24,32 0,360"
paste 20 240 70 70 20 150 6 "ellipse 35,35 24,28 0,360"
# The bud at the top right, at the end of its stem: the smooth
# grass round it closes over it.
fill 880 85 50 45 1.5 "ellipse 25,22 22,16 0,360" 6 "g>r && g>b"
# The pink flower at the back in a deeper pink, and two blue flowers, the
# one in front paler and the one at the right darker: only their own
# colour changes, by how far each pixel is from the green round it, so
# that the blurred rims go with the petals and leave no fringe.
recolour 335 180 170 95 1.5 "polygon 5,50 40,30 70,10 110,8 160,28 165,55 120,80 60,75" "min(1,max(0,(r-g-0.05)*5))" -modulate 65,90,100
recolour 345 370 170 100 1.5 "polygon 5,70 50,40 70,5 100,10 110,30 165,35 165,65 100,95 60,95" "min(1,max(0,(b-g)*4))" -modulate 150,60,100
recolour 675 315 125 82 1.5 "polygon 5,40 30,20 45,5 75,5 90,25 118,30 118,55 80,78 30,70" "min(1,max(0,(b-g)*4))" -modulate 55,100,100
