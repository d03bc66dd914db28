#!/bin/bash
# 04-cups: the edited copy of the photo, for tandrel-pack import.
# Usage: 04-cups.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The red of the red cups' walls and the dark purple of the purple cups'
# walls (not the blue walls, not the pale insides).
red="min(1,max(0,(r-max(g,b)-0.02)*10))*min(1,max(0,(0.6-(r+g+b)/3)*8))"
purple="min(1,max(0,(0.32-(r+g+b)/3)*10))*min(1,max(0,(r-0.6*b)*30))"
# Each pixel's lightness looked up on a ramp through the purple cups' own
# colours, from the dark of their walls through the pink of their insides to
# the white of their rims, so that a cup made purple keeps its light and shade.
purple_ramp=(-colorspace Gray -colorspace sRGB \( -size 1x1 xc:"rgb(15,2,20)" xc:"rgb(62,14,66)" xc:"rgb(140,105,125)" xc:"rgb(210,180,190)" xc:"rgb(245,235,238)" +append -filter triangle -resize 256x1! \) -clut)

# The red cup at the top made purple like its neighbours: only the red that
# stands above the blue is taken away, so the pale rim, whose red and blue
# are alike, keeps its colour and no cyan fringe is left along it. The cup
# in front of it at the right stays red.
recolour 668 0 190 90 1.5 "polygon 0,0 190,0 190,40 150,55 147,90 0,90" "$red" -channel B -fx "u.b+0.15*max(0,u.r-u.b-0.04)" -channel R -fx "u.r-1.1*max(0,u.r-u.b-0.04)" +channel
# The blue cup in the top left corner taken away: the dark between the cups
# behind spread over where it stood, from the dark purple beside it only, not
# from the blue walls round it.
fill 0 0 230 140 1.5 "polygon 0,0 132,0 132,44 100,47 68,58 48,75 40,95 38,118 20,121 0,123" 60 "((r+g+b)/3<0.22)*(b<0.3)"
# The blue cup at the left edge made purple, inside and out, down to the rim
# of the cup in front of it.
recolour 0 210 160 200 1.5 "ellipse 15,99 129,89 0,360 polygon 100,99 147,90 148,152 120,161 60,178 0,190" "1" "${purple_ramp[@]}"
# The purple cup at the top middle taken away: the dark between the cups
# spread over its rim and inside, from the dark purple round it only, so
# that a dark pit is left where it stood.
fill 330 30 250 150 1.5 "ellipse 123,72 109,63 0,360" 40 "((r+g+b)/3<0.22)*(b<0.3)"
# The purple cup at the top right made red, its wall only; low down, in the
# shade of the cups in front, the red fades into the dark.
recolour 670 70 230 200 1.5 "translate 110,67 rotate 5.6 rectangle -104,0 104,150" "$purple*min(1,max(0,(212-j)/40))" -color-matrix "3.1 0 0 0 0.8 0 0 0 0.85"
# The pale blue inside of the blue cup in the middle made white, keeping its
# shading: lighter and with little colour left.
recolour 262 250 270 190 3 "ellipse 133,92 112,72 0,360" "1" -modulate 128,20
# The purple cup right of the middle made red, its wall only, which hangs
# from the tilted long axis of its rim.
recolour 600 250 330 370 1.5 "translate 186,96 rotate 9.6 rectangle -126,0 126,300" "$purple" -color-matrix "3.1 0 0 0 0.8 0 0 0 0.85"
# The blue cup cut off by the bottom edge taken away: each column of it takes
# the wall just above its rim, so the walls of the cups behind run on down
# as straight as a cup's wall does, smoothed a little across so that no
# column stands out.
recolour 170 530 300 90 1.5 "ellipse 152,132 156,115 0,360" "1" -fx "p{i,132-115*sqrt(max(0,1-((i-152)/156)^2))-8}" -blur 0x1.5
# The faint tails of the feathered edges go back to the photo's own pixels.
settle 1.2
