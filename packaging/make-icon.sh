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
