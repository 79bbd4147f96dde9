#!/usr/bin/env bash
# render_icons.sh SVG FOLDER SIZE...: renders the icon SVG as a square PNG
# of each size, FOLDER/NxN/apps/NAME.png as the icon theme lays them out.
# The build runs it, so the PNGs are always the SVG's.
set -euo pipefail
svg=$1
folder=$2
shift 2
name=$(basename "$svg" .svg)
for size in "$@"; do
  mkdir -p "$folder/${size}x$size/apps"
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio --format png \
    --output "$folder/${size}x$size/apps/$name.png.part" "$svg"
  mv "$folder/${size}x$size/apps/$name.png.part" "$folder/${size}x$size/apps/$name.png"
done
