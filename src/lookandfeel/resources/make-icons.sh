#!/usr/bin/env bash
# Regenerates the icon PNGs (512 x 512, 8-bit RGBA) from the SVG sources beside them.
# Needs rsvg-convert (Debian librsvg2-bin). The PNGs are committed; run this after editing
# an SVG, then rebuild (the build embeds the PNGs).
set -euo pipefail
cd "$(dirname "$0")/icons"
for svg in *.svg; do
    png="${svg%.svg}.png"
    rsvg-convert --width 512 --height 512 --format png --output "$png" "$svg"
done
