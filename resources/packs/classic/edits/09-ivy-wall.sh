#!/bin/bash
# 09-ivy-wall: the edited copy of the photo, for tandrel-pack import.
# Usage: 09-ivy-wall.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Leaves taken off the wall: each is covered with bare wall from close by,
# where the light and the grain of the concrete are the same.
# The leaf at the top left end of the vine: the wall below it.
paste 118 134 92 118 118 20 3 "polygon 12,16 40,6 74,10 90,34 88,76 64,104 36,114 6,100 4,52"
# The leaf at the end of the top row: the wall above it, toned down to the
# slightly warmer grey around the leaf. Its lower edge touches the leaf
# below, so that edge is pasted apart with a narrow blur.
paste 292 0 100 80 292 76 4 "polygon 8,20 20,8 53,0 86,2 99,16 96,32 84,50 68,62 38,64 12,58 6,40" -channel R -evaluate multiply 0.97 -channel G -evaluate multiply 0.965 -channel B -evaluate multiply 0.945 +channel
paste 292 42 100 36 292 118 1.2 "polygon 10,10 80,4 78,22 58,31 28,31 12,22" -channel R -evaluate multiply 0.97 -channel G -evaluate multiply 0.965 -channel B -evaluate multiply 0.945 +channel
# The dry leaf hanging from the upright stem, with its stalk.
paste 446 140 112 70 446 72 2 "polygon 4,34 14,10 40,8 64,12 100,2 110,4 110,20 72,40 64,62 30,66 6,56"
# The leaf below the middle branch: the wall under it.
paste 580 456 78 90 568 366 2 "polygon 26,16 36,6 52,4 66,14 76,38 70,76 48,88 22,84 8,76 6,54 12,36"
# The dry leaf low on the right.
paste 640 450 58 70 695 375 2.5 "polygon 6,10 22,2 44,4 54,20 54,54 44,66 22,68 6,58 2,32"
# The small leaf by the lower stem.
paste 444 492 40 44 484 492 1.5 "polygon 6,8 18,3 32,4 37,14 36,30 30,39 16,41 6,34 3,20"
# The leaf under the right-hand cluster: the wall beside it, upside down so
# that the leaf beneath that wall stays out of the piece.
paste 738 316 100 70 838 318 3 "polygon 2,36 14,12 46,5 56,14 66,22 86,22 98,30 96,50 68,66 36,68 10,62" -flip

# Leaves turning: lighter as well as yellower, so that the change shows in
# every colour vision. The one yellow leaf turns orange.
paste 866 160 56 72 866 160 1.5 "polygon 10,16 18,10 34,10 44,16 48,28 45,43 37,55 31,61 21,56 13,44 8,28" -modulate 165,80,86
# A green leaf at the foot of the upright stem, and one low on the right.
paste 532 162 62 50 532 162 1 "polygon 12,13 22,10 38,12 48,19 52,30 48,37 34,41 19,41 11,34 10,22" -modulate 150,125,79
paste 810 441 68 66 810 441 1 "polygon 9,20 21,10 40,7 55,13 61,25 58,40 47,52 30,58 15,54 7,41" -modulate 150,125,79
