#!/bin/bash
# 11-castle: the edited copy of the photo, for tandrel-pack import.
# Usage: 11-castle.sh PHOTO OUT.png (PHOTO: the photo, or the level's base.jpg)
. "$(dirname "$0")/photo-edits.sh"
start "$1" "$2"

# Windows of the square stone tower walled up, each with plain stone of the
# same courses from a blank stretch of the same tower, so the joints run on.
# The right window of the top row: the blank stone between the two windows.
paste 172 357 30 56 223 357 1.5 "rectangle 3,3 27,53"
# The left window of the bottom row: the blank stone of its row.
paste 174 507 28 54 125 507 1.5 "rectangle 2,3 26,51"
# A window added between the two of the bottom row: a copy of the right one
# (after the left one is walled up, which takes the blank stone first).
paste 222 508 28 54 174 508 1.2 "rectangle 2,2 26,52"
# The left window of the top row: the stone at the tower's left edge.
paste 94 357 30 56 126 357 1.5 "rectangle 3,3 27,53"
# The right window of the middle row, with its open white shutter.
paste 172 436 30 58 223 436 1.5 "rectangle 3,2 27,55"

# Two chimneys of the main roof taken down: the clouds beside each above the
# roof, and the roof beside it below the ridge, so only the foot of each
# stays between the dormers.
# The chimney beside the middle spire.
paste 441 300 24 56 419 300 1.2 "rectangle 2,6 20,52"
paste 441 350 24 32 419 350 1.2 "rectangle 2,0 20,28"
# The tall chimney in the middle, with the shadow it throws on the roof.
paste 522 276 28 78 496 276 1.2 "rectangle 2,4 26,74"
paste 546 348 46 32 496 348 1.2 "rectangle 2,0 42,30"
