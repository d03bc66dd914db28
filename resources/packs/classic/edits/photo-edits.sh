# Shared by the level scripts beside it: the edited copy of a level's photo is
# built up in one PNG, one pasted piece at a time, so that the same commands
# give the same picture byte for byte. Needs ImageMagick 6 (convert).

set -eu

# start PHOTO OUT: OUT begins as the photo's own pixels.
start() {
    photo=$1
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

# fill X Y W H FEATHER SHAPE RADIUS [GROUND]: what SHAPE holds within the
# W x H box at X,Y gives way to the ground around it, spread inwards from the
# pixels outside SHAPE (a blur of RADIUS pixels in which only they count).
# For sky and other smooth ground this leaves no seam, as a copied piece of
# sky from elsewhere would where the sky's shade changes. GROUND, an -fx
# expression (0 to 1, 1 when left out), picks which of the pixels outside
# SHAPE count as ground, e.g. only the sky-blue ones.
fill() {
    local x=$1 y=$2 w=$3 h=$4 feather=$5 shape=$6 radius=$7 ground=${8:-1}
    convert "$edited" \( "$edited" -crop "${w}x${h}+${x}+${y}" +repage -write mpr:piece +delete \) \
        \( -size "${w}x${h}" xc:white -fill black -draw "$shape" \
        \( mpr:piece -fx "$ground" \) -compose Multiply -composite -write mpr:ground +delete \) \
        \( mpr:piece mpr:ground -compose Multiply -composite -blur "0x${radius}" \
        \( mpr:ground -blur "0x${radius}" \) -fx "u/max(v,0.0001)" \
        \( -size "${w}x${h}" xc:black -fill white -draw "$shape" -blur "0x${feather}" \) \
        -alpha off -compose CopyOpacity -composite \) \
        -compose Over -geometry "+${x}+${y}" -composite -alpha off \
        -strip -define png:exclude-chunk=date,time "$edited"
}

# cutout SX SY W H DX DY FEATHER SHAPE SELECT [PIECE_OPTIONS...]: as paste,
# but only the pixels of the piece that the -fx expression SELECT picks (0 to
# 1) go over, so that an object is lifted off its sky without the sky's own
# shade coming along as a rim around it. The options (e.g. -flop) act on the
# piece first, and SHAPE and SELECT see the piece as they leave it.
cutout() {
    local sx=$1 sy=$2 w=$3 h=$4 dx=$5 dy=$6 feather=$7 shape=$8 select=$9
    shift 9
    convert "$edited" \( "$edited" -crop "${w}x${h}+${sx}+${sy}" +repage "$@" -write mpr:piece +delete \) \
        \( mpr:piece \( -size "${w}x${h}" xc:black -fill white -draw "$shape" -blur "0x${feather}" \
        \( mpr:piece -fx "$select" \) -compose Multiply -composite \) \
        -alpha off -compose CopyOpacity -composite \) \
        -compose Over -geometry "+${dx}+${dy}" -composite -alpha off \
        -strip -define png:exclude-chunk=date,time "$edited"
}

# recolour X Y W H FEATHER SHAPE SELECT PIECE_OPTIONS...: within SHAPE (as for
# paste), only the pixels that the -fx expression SELECT picks (0 to 1, e.g.
# by how light they are) take the options (e.g. -modulate or -colorize), so
# that a dog's pale muzzle darkens without the dark fur around it changing.
recolour() {
    local x=$1 y=$2 w=$3 h=$4 feather=$5 shape=$6 select=$7
    shift 7
    convert "$edited" \( "$edited" -crop "${w}x${h}+${x}+${y}" +repage -write mpr:piece +delete \) \
        \( mpr:piece "$@" \
        \( -size "${w}x${h}" xc:black -fill white -draw "$shape" \
        \( mpr:piece -fx "$select" \) -compose Multiply -composite -blur "0x${feather}" \) \
        -alpha off -compose CopyOpacity -composite \) \
        -compose Over -geometry "+${x}+${y}" -composite -alpha off \
        -strip -define png:exclude-chunk=date,time "$edited"
}

# settle PERCENT: pixels of the edited copy that differ from the photo by no
# more than PERCENT of full scale in every channel (the far tails of feathered
# edges) take the photo's own back. Import takes a copy with many such faint
# changes for one saved as JPEG and keeps only its clear changes, which cuts
# soft fades off in steps; settled, every change it sees is taken as it is.
settle() {
    convert "$photo" "$edited" \( "$photo" "$edited" -compose Difference -composite \
        -separate -evaluate-sequence Max -threshold "$1%" \) -compose Over -composite \
        -strip -define png:exclude-chunk=date,time "$edited"
}

# regrain X Y W H SX SY FEATHER SHAPE RADIUS GRAIN [GROUND]: as fill (RADIUS
# and GROUND as there), but the ground spread in over SHAPE gets back the grain of the
# W x H piece at SX,SY (the piece less a blur of it by GRAIN pixels), so that
# grainy ground such as snow keeps its texture along with the shading of the
# place it covers, where a piece pasted from elsewhere brings that place's
# lighter or darker shade along.
regrain() {
    local x=$1 y=$2 w=$3 h=$4 sx=$5 sy=$6 feather=$7 shape=$8 radius=$9 grain=${10} ground=${11:-1}
    convert "$edited" \( "$edited" -crop "${w}x${h}+${x}+${y}" +repage -write mpr:piece +delete \) \
        \( -size "${w}x${h}" xc:white -fill black -draw "$shape" \
        \( mpr:piece -fx "$ground" \) -compose Multiply -composite -write mpr:ground +delete \) \
        \( "$edited" -crop "${w}x${h}+${sx}+${sy}" +repage \( +clone -blur "0x${grain}" \) \
        -fx "u-v+0.5" -write mpr:grain +delete \) \
        \( mpr:piece mpr:ground -compose Multiply -composite -blur "0x${radius}" \
        \( mpr:ground -blur "0x${radius}" \) -fx "u/max(v,0.0001)" \
        mpr:grain -fx "u+v-0.5" \
        \( -size "${w}x${h}" xc:black -fill white -draw "$shape" -blur "0x${feather}" \) \
        -alpha off -compose CopyOpacity -composite \) \
        -compose Over -geometry "+${x}+${y}" -composite -alpha off \
        -strip -define png:exclude-chunk=date,time "$edited"
}
