#!/usr/bin/env bash
# Regenerates every committed raster under src/pictures/ from the SVGs in art/.
#   art/render.sh          render all pictures
#   art/render.sh --sheet  also write a contact sheet to /tmp/quorvane-sheet.png
#   art/render.sh --out D  write them under D/images and D/masters instead, to compare
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
images=$root/src/pictures/images
masters=$root/src/pictures/masters
sheet_out=/tmp/quorvane-sheet.png

# /usr/local/bin/convert may be something else entirely; use Debian's ImageMagick.
IM=/usr/bin/convert

sheet=0
while [ $# -gt 0 ]; do
    case $1 in
        --sheet) sheet=1 ;;
        --out) [ $# -ge 2 ] || { echo "render.sh: --out needs a folder" >&2; exit 2; }
               images=$2/images masters=$2/masters; shift ;;
        -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
        *) echo "render.sh: unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done

command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }
[[ -x $IM ]] || { echo "render.sh: $IM missing (apt-get install imagemagick)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$images" "$masters"

# No timestamps, no text chunks, no gamma/colour-profile chunks: output depends on pixels only.
png_opts=(-strip -define png:exclude-chunks=date,time,text,ztxt,itxt,gama,chrm,srgb,bkgd)

# render SVG SIZE -> raw RGBA render in $tmp
render() {
    local out=$tmp/$(basename "$1" .svg)-$2.png
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio --format png -o "$out" "$1"
    echo "$out"
}

# Opaque 8-bit RGB, flattened onto white.
opaque() {
    "$IM" "$1" -background white -alpha remove -alpha off -depth 8 "${png_opts[@]}" "PNG24:$2"
}

# Single-cell pictures: name -> Image number.
# Each picture at 1x, 2x, 3x and 4x: 50, 100, 150 and 200 px, each rendered from the SVG.
scales=(1 2 3 4)
suffix() { [[ $1 == 1 ]] || echo "@$1x"; }

single() {
    local svg=$here/$1.svg n=$2 scale
    for scale in "${scales[@]}"; do
        opaque "$(render "$svg" $((50 * scale)))" "$images/Image$n$(suffix "$scale").png"
    done
}
single question 1
single ok 2
single skull 12

# Tiled pictures: render one master per scale, then cut it into nine tiles in reading order.
tiles() {
    local name=$1 first=$2 scale size tile suffix i
    for scale in "${scales[@]}"; do
        size=$((150 * scale)); tile=$((50 * scale))
        suffix=$(suffix "$scale")
        opaque "$(render "$here/$name.svg" "$size")" "$masters/$name$suffix.png"
        "$IM" "$masters/$name$suffix.png" -crop "${tile}x${tile}" +repage +adjoin "$tmp/$name-tile$scale-%d.png"
        for i in 0 1 2 3 4 5 6 7 8; do
            opaque "$tmp/$name-tile$scale-$i.png" "$images/Image$((first + i))$suffix.png"
        done
    done
}
tiles title 13
tiles out 22

# Window icon: 32 px with at most 16 RGBA values, fully transparent pixels all the same value.
# The quantiser averages, so snap its near-clear and near-white results back to exact values.
"$IM" "$(render "$here/icon.svg" 32)" +dither -colors 16 \
    -channel A -fx 'a < 0.02 ? 0 : (a > 0.98 ? 1 : a)' \
    -channel RGB -fx 'u < 0.02 ? 0 : (u > 0.98 ? 1 : u)' +channel \
    -background black -alpha background \
    -depth 8 "${png_opts[@]}" "PNG32:$images/icon.png"
# The other frames of the exe's icon: 16 px from its own drawing, the rest from the same art.
"$IM" "$(render "$here/icon-16.svg" 16)" -depth 8 "${png_opts[@]}" "PNG32:$images/icon-16.png"
for s in 20 24 40 48 64 128 256; do
    "$IM" "$(render "$here/icon.svg" "$s")" -depth 8 "${png_opts[@]}" "PNG32:$images/icon-$s.png"
done
# The desktop's small icons, 22 and 24 px, each from its own drawing on whole pixels.
for s in 22 24; do
    "$IM" "$(render "$here/icon-$s.svg" "$s")" -depth 8 "${png_opts[@]}" \
        "PNG32:$images/icon-desktop-$s.png"
done

# The installer's side picture, at the sizes its pages take at 96, 120, 144 and 192 dpi.
side=$root/packaging/windows/side
mkdir -p "$side"
for dpi in 96 120 144 192; do
    rsvg-convert --width $((164 * dpi / 96)) --height $((314 * dpi / 96)) --format png \
        -o "$tmp/side-$dpi.png" "$here/installer-side.svg"
    opaque "$tmp/side-$dpi.png" "$side/side-$dpi.png"
done

# The web app's icons, and one for masks, whose art keeps inside the middle 80 % of its opaque
# ground, where every mask shape leaves it whole.
# The art is grey only, so grey PNGs hold it whole in less.
for s in 192 512; do
    "$IM" "$(render "$here/icon.svg" "$s")" -depth 8 -define png:color-type=4 "${png_opts[@]}" \
        "$images/icon-$s.png"
done
"$IM" "$(render "$here/icon.svg" 432)" -background '#f0f0f0' -gravity center -extent 512x512 \
    -alpha remove -alpha off -depth 8 -define png:color-type=0 "${png_opts[@]}" \
    "$images/icon-maskable.png"

[[ $sheet == 1 ]] || exit 0

# Contact sheet, for looking only.
bg='#7b8ea6'
singles1=() singles2=()
for n in 1 2 $(seq 12 30); do
    singles1+=("$images/Image$n.png"); singles2+=("$images/Image$n@2x.png")
done
r1=$tmp/sheet-r1.png r2a=$tmp/sheet-r2a.png r2b=$tmp/sheet-r2b.png
"$IM" "${singles1[@]}" -bordercolor "$bg" -border 4 +append "$r1"
"$IM" "${singles2[@]:0:11}" -bordercolor "$bg" -border 4 +append "$r2a"
"$IM" "${singles2[@]:11}" -bordercolor "$bg" -border 4 +append "$r2b"

# Reassemble tiles: at the tile pitch, and overlapped on the board pitch (later tile on top).
assemble() {
    local first=$1 suffix=$2 pitch=$3 out=$4 args=() i
    for i in 0 1 2 3 4 5 6 7 8; do
        args+=(-page "+$((i % 3 * pitch))+$((i / 3 * pitch))" "$images/Image$((first + i))$suffix.png")
    done
    "$IM" -background "$bg" "${args[@]}" -layers merge +repage -bordercolor "$bg" -border 8 "$out"
}
asm=()
for layout in "13 '' 50" "13 '' 48" "22 '' 50" "22 '' 48" "13 @2x 100" "13 @2x 96" "22 @2x 100" "22 @2x 96"; do
    eval "set -- $layout"
    assemble "$1" "$2" "$3" "$tmp/asm-$1$2-$3.png"
    asm+=("$tmp/asm-$1$2-$3.png")
done
r3=$tmp/sheet-r3.png r4=$tmp/sheet-r4.png
"$IM" "${asm[@]:0:4}" -gravity center -background "$bg" +append "$r3"
"$IM" "${asm[@]:4:4}" -gravity center -background "$bg" +append "$r4"

# Icon at 8x (nearest neighbour) and the desktop sizes, on a checker so transparency shows.
on_checker() {
    local src=$1 out=$2 w
    w=$("$IM" "$src" -format %w info:)
    "$IM" -size "${w}x${w}" tile:pattern:checkerboard "$src" -compose over -composite \
        -bordercolor "$bg" -border 8 "$out"
}
"$IM" "$images/icon.png" -filter point -resize 800% "$tmp/icon8.png"
icons=()
for f in "$tmp/icon8.png" "$images/icon-16.png" "$images/icon-20.png" "$images/icon-24.png" \
         "$images/icon.png" "$images/icon-40.png" "$images/icon-48.png" "$images/icon-64.png" \
         "$images/icon-128.png" "$images/icon-256.png"; do
    on_checker "$f" "$tmp/chk-$(basename "$f")"
    icons+=("$tmp/chk-$(basename "$f")")
done
r5=$tmp/sheet-r5.png
"$IM" "${icons[@]}" -gravity center -background "$bg" +append "$r5"

"$IM" -background "$bg" "$r1" "$r2a" "$r2b" "$r3" "$r4" "$r5" -gravity west -append \
    -bordercolor "$bg" -border 10 "$sheet_out"
echo "contact sheet: $sheet_out"
