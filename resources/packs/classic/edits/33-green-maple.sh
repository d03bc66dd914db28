#!/bin/bash
# 33-green-maple: the edited copy of the photo, for tandrel-pack import.
# Usage: 33-green-maple.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# A leaf dies as the trunk's dark brown, far darker than the living green, so
# that it shows in lightness in every vision and not as a turn of hue alone.
# Only the lit green of the leaf takes the colour: not the dark leaves behind
# it (too little green) nor the pale light through the foliage (too much blue).
leaf="min(1,max(0,(g-0.35)*6))*min(1,max(0,(g-b-0.25)*6))"
dead="-modulate 45,45,80"

# The lit leaf below the branch in the middle at the top.
recolour 470 150 105 100 3 "polygon 8,20 40,6 80,15 98,45 95,80 70,95 30,92 10,70" "$leaf" $dead
# The lit leaf at the right, below the one against the pink light.
recolour 745 145 115 90 3 "polygon 16,28 68,5 112,38 95,68 55,82 22,62" "$leaf" $dead
# The lit leaf at the top right, above the one against the pink light.
recolour 715 60 90 70 3 "polygon 8,23 35,8 78,18 83,58 42,63 20,50" "$leaf" $dead
# The two leaves below stand in bright light, whose pale green would brown
# with them: a cap on the green keeps it out.
# The leaf in front of the trunk at the bottom.
recolour 185 470 105 115 3 "polygon 8,60 32,7 95,13 92,70 52,107 25,103" \
    "$leaf*min(1,max(0,(0.75-g)*8))" $dead
# The leaf hanging from the twig at the top left, against the light.
recolour 100 40 85 85 3 "polygon 8,22 25,10 65,8 75,55 50,75 15,76" \
    "$leaf*min(1,max(0,(0.75-g)*8))" $dead
# Dark leaves in front of the light turn yellow, as a leaf does before it
# dies: only their dark green, not the light around them.
darkleaf="min(1,max(0,(0.5-g)*6))*min(1,max(0,(g-b-0.05)*8))"
yellowed="-modulate 230,95,82"
# The dark leaf in front of the pink light below the middle.
recolour 320 340 135 130 3 "polygon 10,12 75,5 92,22 108,85 98,100 75,115 50,115 25,122 8,115" \
    "$darkleaf" $yellowed
# The dark leaf in front of the light right of the middle, below the branch.
recolour 672 248 90 80 3 "polygon 8,34 28,14 68,7 78,27 73,52 63,74 28,74" "$darkleaf" $yellowed
