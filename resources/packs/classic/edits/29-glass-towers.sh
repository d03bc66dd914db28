#!/bin/bash
# 29-glass-towers: the edited copy of the photo, for tandrel-pack import.
# Usage: 29-glass-towers.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
# Lights go out or on floor by floor: a band of floors takes the windows of
# other floors of the same tower, dark or lit, along the slant of its floors.
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Two lit floors near the top of the central tower dark, as the dark floors
# in its middle.
paste 425 404 180 30 425 181 2 "rectangle 2,2 177,27"
# The dark floors in the middle of the central tower lit as the floors below.
paste 414 440 218 32 414 404 2 "rectangle 2,2 215,29"
# A floor at the crown of the central tower lit as the floor below it.
paste 432 142 165 12 432 124 2 "rectangle 2,2 162,9"
# Lit floors low on the lower tower at the left dark, as the dark floors above.
paste 212 460 133 70 212 538 2 "polygon 2,14 131,42 131,64 2,36"
# Dark floors of the lower tower at the left lit as the floors below them.
paste 212 505 133 75 212 455 2 "polygon 2,10 131,37 131,59 2,32"
# The top floors of the lower tower at the left lit as the floors below them.
paste 250 335 105 46 250 288 2 "polygon 3,6 102,25 102,42 3,23"
# The blue lit windows of a flat in the curved tower at the left dark, as the
# glass further along the same floor.
paste 0 127 54 34 38 146 1.5 "polygon 3,3 30,3 51,14 51,31 24,31 3,20"
