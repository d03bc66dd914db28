#!/bin/bash
# 23-canyon: the edited copy of the photo, for tandrel-pack import.
# Usage: 23-canyon.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# The pale rapid in the stream at the right: the calm water above it.
paste 608 560 185 28 608 584 3 "polygon 6,6 50,2 110,6 180,14 182,26 120,26 60,26 20,22 6,14"
# The bush below the wall turned the brown of autumn: only its green.
recolour 505 335 110 130 3 "polygon 20,10 70,5 95,20 100,60 95,110 60,125 20,120 5,70" \
    "min(1,max(0,(g-b-0.05)*6))" -modulate 65,90,75
# The big boulder at the front: the stones above it.
paste 120 465 115 70 120 530 2.5 "polygon 5,30 20,10 55,2 95,5 110,20 112,45 100,62 60,66 20,63 5,50"
# The flat stone at the water's edge: the water right of it.
paste 600 522 100 32 512 522 2.5 "polygon 6,10 30,5 60,4 90,10 96,30 50,31 6,30"
# A stone in the stream: the pink stone from the far bank.
paste 722 488 66 30 690 530 2 "ellipse 33,15 30,12 0,360"
# The stones standing against the dark wall on the far bank: the wall right
# of them.
paste 716 464 80 36 636 464 2.5 "polygon 2,10 20,6 40,4 60,3 72,6 78,16 76,34 50,35 30,30 10,28 2,24"
# The pale log on the far bank at the right: the dark ground behind it.
paste 826 478 62 18 826 491 2 "polygon 2,4 20,2 45,3 60,6 60,15 40,16 15,16 2,14"
