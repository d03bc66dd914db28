#!/bin/bash
# 30-snowy-trees: the edited copy of the photo, for tandrel-pack import.
# Usage: 30-snowy-trees.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Whatever goes from the snow gives way to the snow's own shading spread in
# from around it, with the grain of plain snow elsewhere laid over it: snow
# pasted whole from elsewhere shows as a lighter or darker oval.
# Only the bluish snow counts as ground where rimed branches are near, so
# that their cream does not spread in as a lighter patch.
snow="min(1,max(0,(b-r+0.01)*30))"
twig="polygon 3,36 28,22 60,16 128,6 128,30 80,46 60,60 32,64 3,58"

# The twig sticking out of the snow at the bottom right, with its little
# mound and its shadow, moved to the open snow further left, which lies in
# the same light.
paste 826 526 130 68 590 540 3 "$twig"
regrain 826 526 130 68 690 552 3 "$twig" 24 5 "$snow"
# The trunk of the top tree white with rime, keeping its shading; its top
# rows stay, so that the edit has a border of untouched pixels.
recolour 376 4 44 200 1.5 "polygon 8,0 30,0 32,196 8,196" "min(1,max(0,(0.55-(r+g+b)/3)*5))" +level-colors "#6a625a","#f4ece0"
# The white trunk of the big tree dark brown, as the top tree's is, with
# its own light and shade; the picture's top rows keep it.
recolour 778 3 32 534 1 "polygon 8,0 18,0 19,147 21,297 25,447 27,532 7,532 6,447 5,297 7,147" "min(1,max(0,((r+g+b)/3-0.5)*5))" -colorspace gray +level-colors "#2a1a12","#806048"
# The two long branches of the left-hand tree that reach out to the left
# bare of their rime: the rime is taken by its cream against the bluish
# snow, or by being lighter than any snow grain, and goes dark brown as the
# bare twigs around it. The picture's leftmost columns keep it.
recolour 3 245 158 122 0.5 "polygon 0,2 60,30 150,92 156,104 152,118 130,118 40,64 0,32" "min(1,max(max(0,((r+g+b)/3-0.78)*12),min(1,max(0,(r-b-0.02)*20))*min(1,max(0,((r+g+b)/3-0.5)*8))))" -colorspace gray +level-colors "#0e0a08","#2e241c"
# The rimed branch of the top tree that reaches up to the right, over the
# shaded snow; the grain comes from the plain snow of the top left corner.
regrain 434 3 100 110 0 0 2 "polygon 16,0 96,0 98,40 94,80 56,104 26,108 10,98 26,60" 14 6 "$snow"
# The low rimed branch of the top tree on its left.
regrain 244 70 106 70 300 200 2 "polygon 6,10 50,4 96,24 102,50 86,66 50,66 12,42" 20 6 "$snow"
