#!/usr/bin/env bash
# Redraws every picture of the program from scratch: the eight colour words and the
# five command pictures in resources/pictures/, the icon resources/tagsmith.ico and its
# PNGs in resources/icons/.
#
# Needs ImageMagick 6 (convert), Python 3 and the DejaVu fonts (Debian: fonts-dejavu-core); set
# TAGSMITH_FONT to another ImageMagick font name or font file to draw the words with it.
# The build never runs this; the drawn files are committed. The output is byte for
# byte the same on every run, so a redraw only shows up in git when a drawing changed.
#
# Usage: resources/draw-pictures.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/pictures"
font="${TAGSMITH_FONT:-DejaVu-Sans-Bold}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Writes an uncompressed 24-bit bottom-up BMP (BITMAPINFOHEADER, BI_RGB) and nothing else.
bmp_options=(-alpha off -type TrueColor -compress none -define bmp:format=bmp3
  -define bmp3:alpha=false +set date:create +set date:modify -strip)

# Fails unless the bottom-left pixel of $1 is exactly rgb $2 (the transparent colour).
check_corner() {
  local got
  got="$(convert "$1" -format '%[fx:int(255*p{0,h-1}.r+.5)],%[fx:int(255*p{0,h-1}.g+.5)],%[fx:int(255*p{0,h-1}.b+.5)]' info:)"
  if [[ "$got" != "$2" ]]; then
    echo "draw-pictures: $1: bottom-left pixel is ($got), wanted ($2)" >&2
    exit 1
  fi
}

# ---------------------------------------------------------------------------------------
# The colour words: the word in its letter colour, antialiased, on pure black (the
# transparent colour of these pictures). Sizes and colours as in name/colours.h.

# word FILE WIDTH HEIGHT "R,G,B" POINTSIZE TEXT
word() {
  local file="$out/$1"
  convert -size "$2x$3" xc:black -font "$font" -density 72 -pointsize "$5" \
    -fill "rgb($4)" -gravity center -annotate +0+0 "$6" \
    "${bmp_options[@]}" "BMP3:$file"
  check_corner "$file" "0,0,0"
}

word schwarz.bmp 75 28 "29,29,29" 15 "Schwarz"
word rot.bmp 32 28 "230,2,7" 15 "Rot"
word gruen.bmp 44 27 "8,232,24" 15 "Grün"
word gelb.bmp 37 26 "255,255,107" 13 "Gelb"
word blau.bmp 38 27 "19,3,229" 15 "Blau"
word hellblau.bmp 64 27 "3,223,229" 13 "Hellblau"
word pink.bmp 37 27 "255,57,226" 14 "Pink"
word weiss.bmp 40 27 "255,255,255" 13 "Weiß"

# ---------------------------------------------------------------------------------------
# The command pictures: 32 x 16, the normal image on the left and its disabled image on
# the right. Drawn without antialiasing, so every pixel is either the transparent colour
# or a colour of the drawing.

olive="128,128,0"
purple="128,0,128"

# command_picture FILE "R,G,B" DRAW...: draws the 16 x 16 normal image on the transparent
# colour with the given -draw primitives, then derives the disabled image from it in the
# etched look of a disabled toolbar button: the dark lines of the drawing (luma below a
# quarter) turn grey with a white highlight one pixel down and right, the rest of the
# drawing turns light grey. So the lines that should survive in the disabled image are
# drawn dark, the areas lighter.
command_picture() {
  local name="${1%.bmp}" rgb="$2" bg="rgb($2)"
  shift 2
  local draw=() primitive
  for primitive in "$@"; do draw+=(-draw "$primitive"); done

  convert -size 16x16 "xc:$bg" +antialias "${draw[@]}" "$work/$name-normal.png"
  # Masks, white where they hold: the drawing, its dark lines, and their highlight.
  convert "$work/$name-normal.png" -fill white +opaque "$bg" -fill black -opaque "$bg" \
    "$work/$name-drawing.png"
  convert "$work/$name-normal.png" -grayscale Rec601Luma -threshold 25% -negate \
    "$work/$name-drawing.png" -compose multiply -composite "$work/$name-dark.png"
  convert "$work/$name-dark.png" -background black -splice 1x1 -crop 16x16+0+0 +repage \
    "$work/$name-highlight.png"
  convert -size 16x16 "xc:$bg" \
    -size 16x16 "xc:rgb(192,192,192)" "$work/$name-drawing.png" -compose over -composite \
    -size 16x16 xc:white "$work/$name-highlight.png" -compose over -composite \
    -size 16x16 "xc:rgb(128,128,128)" "$work/$name-dark.png" -compose over -composite \
    "$work/$name-disabled.png"

  convert "$work/$name-normal.png" "$work/$name-disabled.png" +append \
    "${bmp_options[@]}" "BMP3:$out/$name.bmp"
  check_corner "$out/$name.bmp" "$rgb"
}

# A door standing open: the dark doorway in its frame, the leaf swung in with its knob,
# the threshold below.
command_picture door.bmp "$olive" \
  "fill rgb(0,0,0) rectangle 4,1 13,14" \
  "fill rgb(40,40,40) rectangle 5,2 12,14" \
  "fill rgb(0,0,0) polygon 4,1 9,3 9,13 4,14" \
  "fill rgb(176,96,40) polygon 5,3 8,4 8,12 5,13" \
  "fill rgb(255,224,64) point 7,8" \
  "fill rgb(0,0,0) line 2,15 14,15"

# A light bulb: yellow glass with a shine, a grey screw cap and a dark tip.
command_picture bulb.bmp "$olive" \
  "fill rgb(0,0,0) circle 7.5,6 7.5,0.5" \
  "fill rgb(255,255,0) circle 7.5,6 7.5,1.5" \
  "fill rgb(255,255,255) rectangle 5,3 6,4" \
  "fill rgb(0,0,0) rectangle 5,10 10,11" \
  "fill rgb(255,255,0) rectangle 6,10 9,10" \
  "fill rgb(0,0,0) rectangle 4,11 11,14" \
  "fill rgb(192,192,192) rectangle 5,12 10,12" \
  "fill rgb(160,160,160) rectangle 5,13 10,13" \
  "fill rgb(0,0,0) rectangle 6,15 9,15"

# A globe: blue sea, green land, a dark rim.
command_picture globe.bmp "$purple" \
  "fill rgb(0,0,0) circle 7.5,7.5 7.5,0" \
  "fill rgb(32,96,255) circle 7.5,7.5 7.5,1" \
  "fill rgb(0,96,0) polygon 3,3 7,2 8,4 6,6 7,9 5,11 4,8 2,7" \
  "fill rgb(0,96,0) polygon 9,6 12,5 13,8 11,12 9,10" \
  "fill rgb(0,96,0) rectangle 9,2 10,3" \
  "fill rgb(160,208,255) point 4,12 point 5,13 point 3,11"

# A mailbox on its post, seen from the front left: the door with its slot, the box
# behind it, the red flag raised on its side.
command_picture mailbox.bmp "$purple" \
  "fill rgb(0,0,0) rectangle 6,11 9,15" \
  "fill rgb(128,64,0) rectangle 7,11 8,15" \
  "fill rgb(0,0,0) circle 3.5,5.5 3.5,2" \
  "fill rgb(0,0,0) rectangle 0,5 14,11" \
  "fill rgb(0,0,0) rectangle 4,2 13,5" \
  "fill rgb(0,0,0) rectangle 14,3 14,5" \
  "fill rgb(64,112,232) rectangle 7,3 13,10" \
  "fill rgb(144,176,255) rectangle 7,3 13,4" \
  "fill rgb(40,80,200) circle 3.5,5.5 3.5,3" \
  "fill rgb(40,80,200) rectangle 1,5 6,10" \
  "fill rgb(0,0,0) rectangle 2,6 5,7" \
  "fill rgb(0,0,0) rectangle 11,1 11,7" \
  "fill rgb(255,0,0) rectangle 12,1 14,3"

# A red tick with a darker edge.
command_picture tick.bmp "$purple" \
  "fill rgb(128,0,0) polygon 1,8 4,6 6,9 13,1 15,3 6,14" \
  "fill rgb(255,0,0) polygon 2,8 4,7 6,10 13,2 14,3 6,13"

# ---------------------------------------------------------------------------------------
# The program icon: a big "T" striped in the game colours on a black name tag. Drawn once,
# as 16 x 16 pixel art, and scaled by whole factors (2, 3, 16), so that every size shows the
# same picture with sharp edges. It uses colours of the 16-colour Windows palette only, so
# that the 32 x 32 image in 16 colours shows it unchanged.

convert -size 16x16 xc:none +antialias \
  -fill 'rgb(128,128,128)' -draw 'rectangle 0,2 15,13' -draw 'rectangle 1,1 14,14' \
  -fill black -draw 'rectangle 1,3 14,12' -draw 'rectangle 2,2 13,13' \
  -fill white -draw 'rectangle 3,4 12,6' -draw 'rectangle 6,6 9,11' \
  -fill 'rgb(255,0,0)' -draw 'rectangle 4,5 11,5' \
  -fill 'rgb(255,255,0)' -draw 'rectangle 7,6 8,6' \
  -fill 'rgb(0,255,0)' -draw 'rectangle 7,7 8,7' \
  -fill 'rgb(0,255,255)' -draw 'rectangle 7,8 8,8' \
  -fill 'rgb(0,0,255)' -draw 'rectangle 7,9 8,9' \
  -fill 'rgb(255,0,255)' -draw 'rectangle 7,10 8,10' \
  "PNG32:$work/icon.png"

# The PNGs of the Linux desktop's icon theme (installed to icons/hicolor/<size>/apps), the
# 32 x 32 one also the Linux window's icon; and the raw pixels the Windows icon is made of.
mkdir -p "$here/icons"
for size in 16 32 48 256; do
  convert "$work/icon.png" -sample "${size}x${size}" -strip -define png:exclude-chunks=date,time \
    "PNG32:$here/icons/tagsmith-$size.png"
  convert "$here/icons/tagsmith-$size.png" -depth 8 "RGBA:$work/icon-$size.rgba"
done

# The Windows icon: the 32 x 32 image in 16 colours first, which every Windows shows, then 16
# and 48 pixels in 256 colours, and the three sizes in true colour for today's desktops.
python3 "$here/write_ico.py" "$here/tagsmith.ico" "32:4:$work/icon-32.rgba" \
  "16:8:$work/icon-16.rgba" "48:8:$work/icon-48.rgba" "16:32:$work/icon-16.rgba" \
  "32:32:$work/icon-32.rgba" "48:32:$work/icon-48.rgba"

echo "draw-pictures: drew $(find "$out" -name '*.bmp' | wc -l) pictures, tagsmith.ico and the icon's PNGs"
