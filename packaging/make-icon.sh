#!/usr/bin/env bash
# Draws the program's icon (two catenary masts with their sagging wires) with ImageMagick:
# trelin.png (256 px, for Linux) and trelin.ico (16 to 256 px, for the Windows executables).
#   bash packaging/make-icon.sh
set -euo pipefail
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#1f5f9f' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill '#e8eef4' -draw 'rectangle 40,52 56,220' -draw 'rectangle 200,52 216,220' \
  -draw 'rectangle 40,60 104,70' -draw 'rectangle 152,60 216,70' \
  -fill none -stroke '#ffd23f' -strokewidth 7 \
  -draw 'path "M 56,84 Q 128,150 200,84"' -draw 'path "M 56,150 Q 128,160 200,150"' \
  -strokewidth 5 -draw 'line 96,112 96,152' -draw 'line 128,118 128,155' -draw 'line 160,112 160,152' \
  -fill '#e8eef4' -stroke none -draw 'rectangle 16,218 240,228' \
  -depth 8 trelin.png
convert trelin.png -define icon:auto-resize=256,48,32,16 trelin.ico
# The installer's picture beside its first and last page (164 x 314, 24-bit BMP as NSIS takes
# it): the icon above a line of masts under their wires.
convert -size 164x314 gradient:'#2a6fb0'-'#0d2f52' \
  \( trelin.png -resize 112x112 \) -gravity north -geometry +0+36 -composite -gravity none \
  -fill '#e8eef4' -draw 'rectangle 14,210 19,292' -draw 'rectangle 79,210 84,292' \
  -draw 'rectangle 144,210 149,292' -draw 'rectangle 14,214 40,218' -draw 'rectangle 79,214 105,218' \
  -draw 'rectangle 123,214 149,218' -draw 'rectangle 0,292 164,296' \
  -fill none -stroke '#ffd23f' -strokewidth 3 \
  -draw 'path "M 0,236 Q 40,256 82,230 Q 122,256 164,236"' \
  -draw 'path "M -2,262 Q 40,266 82,262 Q 122,266 166,262"' \
  -type TrueColor BMP3:installer.bmp
