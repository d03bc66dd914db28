#!/bin/bash
# 05-wine-corner: the edited copy of the photo, for tandrel-pack import.
# Usage: 05-wine-corner.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The label taken off the bottle: the bare glass below it, in three bands
# that are mirrored in turn so that their edges meet without a step.
paste 440 152 64 36 440 44 2 "rectangle 5,4 59,36" -flip
paste 440 152 64 36 440 80 2 "rectangle 5,0 59,36"
paste 440 152 64 36 440 116 2 "polygon 5,0 59,0 59,30 5,38" -flip
# A second glass of wine on the table, where its bowl has the same white
# and pink wall behind it as the first.
paste 360 0 80 216 585 6 1.2 "polygon 3,5 73,5 74,60 66,88 48,103 43,108 43,188 70,193 73,206 60,211 20,211 8,206 10,193 36,188 36,108 31,103 12,88 2,60"
# The grinder's box in a lighter wood.
paste 696 86 120 106 696 86 1.5 "polygon 8,10 20,4 110,4 112,12 104,18 104,104 12,104 10,18" -modulate 170,85
# The grey side of the left front post: the wall and slats beside it.
paste 332 236 44 88 302 236 4 "rectangle 3,4 34,84"
# The light face of the middle front post: the dark slats behind it.
paste 568 256 34 112 531 256 1.5 "rectangle 2,3 31,110"
# The back post at the left of the lower gap: the wall seen through the gap.
paste 766 316 58 94 712 325 5 "polygon 6,10 50,0 50,74 6,84"
# The grinder's crank: the plain wall closed over the dark arm and knob
# (light glints opened away first). The edge of the knob at the very top
# of the picture stays, too faint to see.
paste 756 0 110 66 756 0 0.7 "polygon 12,30 62,30 62,6 94,6 94,60 38,60 38,48 12,48" -morphology Open Disk:5 -morphology Close Disk:20 -blur 0x1.5
