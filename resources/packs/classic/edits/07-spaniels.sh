#!/bin/bash
# 07-spaniels: the edited copy of the photo, for tandrel-pack import.
# Usage: 07-spaniels.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# A nose's own pixels: the dark leather, and its shine taken by its lack of
# the fur's red, so that all of its grey goes brown and no grey rim is left;
# the fur's shadows fade out of it where the brown below is nearly the pixel
# itself.
leather="min(1,max(max(0,(0.4-(r+g+b)/3)*10),(0.2-(r-b))*10))"
# Liver brown that keeps the leather's light and dark: the darkest leather is
# lifted to 0.13 and its shading kept (slope 1.2), the shine rises more
# gently to meet the fur's own lightness at 0.4, and above that lightness
# stays, all in the fur's brown hue, so that the nostrils stay darker and the
# shine lighter, and pixels the select only half takes are already brown.
liver=(-fx "l=(r+g+b)/3; 1.45*(l<0.15 ? 0.13+1.2*l : (l<0.4 ? 0.31+(l-0.15)*0.36 : l))" +level-colors "black","rgb(100%,62%,45%)")

# A second hinge, like the one on the left post, lower down on it (taken
# before that one goes).
paste 66 268 112 60 66 420 1.5 "polygon 4,4 108,4 108,56 4,56"
# The hinge and the moss under it taken off: the plain post above goes over
# them. The shape keeps to them, so that little of the post changes faintly
# around them and import takes every changed pixel as it is.
paste 66 180 112 84 66 266 2 "polygon 3,3 109,3 109,47 52,49 48,80 5,80 3,40"
# The last of the moss that ran down beside the groove, below that: the
# post and its groove from higher up.
paste 78 196 30 40 78 338 2 "polygon 4,2 27,2 27,38 4,38"
# The tag on the upper dog's collar taken away: the towel to its right.
paste 338 232 44 62 300 232 2 "polygon 5,6 38,6 40,58 6,58"
# The lower dog's right ear shorter: it ends above the dark gap between the
# boards, and the boards to its right, slid along their own grain, run on
# under where its tip hung. The gap is level here, so it meets itself.
paste 652 468 100 100 567 468 4 "polygon 8,34 24,40 40,44 56,40 72,28 80,14 92,10 92,96 8,96"
# The upper dog's tongue taken in: the lip above it, a little darker as in
# the shade of a closed mouth, so that the change also shows in lightness.
paste 395 160 50 30 395 186 3 "ellipse 25,14 21,13 0,360" -modulate 80
# The towel's hanging corner taken away: the slats just below it, turned
# upside down, so that each slat goes on from its own last row without a
# step, and darkened towards the towel as the slats beside it are in its
# shade. The shape's top keeps to the line of the towel's edge on either side.
paste 358 394 84 56 358 338 1 "polygon 0,3 84,9 84,56 0,56" -flip \( -size 84x56 gradient:gray72-white \) -compose Multiply -composite
# The upper dog's nose made liver brown.
recolour 398 118 62 50 1.5 "ellipse 31,24 25,17 0,360" "$leather" "${liver[@]}"
# Pixels the feathered edges changed by a level or two take the photo's own
# back, so that import takes every change as it is.
settle 1.2
