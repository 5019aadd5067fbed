#!/usr/bin/env bash
# Renders the client's pictures from the drawings in this folder (needs rsvg-convert from
# librsvg2-bin and ImageMagick). The rendered files are kept in the repository, so building
# needs neither tool; run this after changing a drawing.
#   app.svg        the application icon, 32 pixels and up, and the scalable icon
#   app-small.svg  the same mark drawn on the 16-pixel grid, for 16 and 24 pixels
#   envelope.svg, handshake.svg   the status-bar pictures, 16 logical pixels (1x and 2x)
#   logo.svg       the About dialog's logo, 119 x 91 logical pixels (1x and 2x)
set -euo pipefail
cd "$(dirname "$0")"
icons=../icons
images=../images

for size in 16 24; do
    rsvg-convert -w "$size" -h "$size" app-small.svg -o "$icons/app-$size.png"
done
for size in 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" app.svg -o "$icons/app-$size.png"
done
cp app.svg "$icons/app.svg"

for picture in envelope handshake; do
    rsvg-convert -w 16 -h 16 "$picture.svg" -o "$icons/$picture.png"
    rsvg-convert -w 32 -h 32 "$picture.svg" -o "$icons/$picture@2x.png"
done

# The logo stays a 24-bit bitmap.
for scale in 1 2; do
    suffix=""
    [[ $scale -gt 1 ]] && suffix="@${scale}x"
    rsvg-convert -w $((119 * scale)) -h $((91 * scale)) logo.svg |
        /usr/bin/env convert png:- -background white -alpha remove -type TrueColor BMP3:"$images/logo$suffix.bmp"
done
