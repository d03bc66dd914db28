#!/bin/bash
# 17-forest-path: the edited copy of the photo, for tandrel-pack import.
# Usage: 17-forest-path.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# A trunk added over the light between the crowns at the top left, a
# mirrored copy of the dark trunk right of the middle, standing on the moss.
paste 540 0 40 340 158 0 2 "rectangle 6,0 34,330" -flop
# The dark trunk right of the middle taken away, top to foot: the thin
# trunks and the light between them from a stretch of forest further right
# stand in its place.
paste 606 0 40 360 540 0 3 "rectangle 6,0 34,346"
# A lit trunk added between the two dark ones right of the middle, a copy of
# the broad one in the middle, mirrored, standing on the moss.
paste 455 0 50 360 618 0 2 "rectangle 6,0 44,352" -flop
# The top of the path taken away: moss from beside it covers it.
paste 300 310 60 130 250 310 4 "ellipse 30,65 20,58 0,360"
# The broad trunk left of the middle taken away down to its foot in the moss.
paste 340 0 50 460 395 0 3 "rectangle 6,0 44,450"
# The broad trunk at the right taken away down to its foot: thinner trunks
# further back and the moss stand in its place.
paste 770 0 56 450 822 0 3 "polygon 6,0 45,0 45,150 54,445 6,445"
# A fern added on the dark moss right of the path, a mirrored copy of the
# one near the bottom: only its light leaves come over, not the moss round it.
cutout 530 560 56 56 340 505 2 "ellipse 28,28 26,26 0,360" "min(1,max(0,(g-0.22)*8))" -flop
settle 1.2
