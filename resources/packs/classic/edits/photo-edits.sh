# Shared by the level scripts beside it: the edited copy of a level's photo is
# built up in one PNG, one pasted piece at a time, so that the same commands
# give the same picture byte for byte. Needs ImageMagick 6 (convert).

set -eu

# start PHOTO OUT: OUT begins as the photo's own pixels.
start() {
    edited=$2
    convert "$1" -strip -define png:exclude-chunk=date,time "$edited"
}

# paste SX SY W H DX DY FEATHER SHAPE [PIECE_OPTIONS...]: the W x H piece of
# the edited copy at SX,SY (after the options, e.g. -flop or -modulate) goes
# to DX,DY through SHAPE, an ImageMagick -draw primitive in the piece's own
# coordinates whose edge is blurred by FEATHER pixels so that no seam shows.
# A piece taken from where it goes, with -modulate, recolours what SHAPE holds.
paste() {
    local sx=$1 sy=$2 w=$3 h=$4 dx=$5 dy=$6 feather=$7 shape=$8
    shift 8
    convert "$edited" \( "$edited" -crop "${w}x${h}+${sx}+${sy}" +repage "$@" \
        \( -size "${w}x${h}" xc:black -fill white -draw "$shape" -blur "0x${feather}" \) \
        -alpha off -compose CopyOpacity -composite \) \
        -compose Over -geometry "+${dx}+${dy}" -composite -alpha off \
        -strip -define png:exclude-chunk=date,time "$edited"
}
