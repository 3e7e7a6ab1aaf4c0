# Sourced by the scripts that make Wine prefixes:
#   pin_wine_fonts DIR [SET]
# Wine draws with the fonts that fontconfig lists (Debian's Wine brings none of its own), so
# without a pin a caption's width would follow whatever fonts the host has. This links the
# fonts of SET into DIR/files, writes DIR/fonts.conf naming that folder alone, with its cache
# in DIR/cache, and exports FONTCONFIG_FILE to it. SET is
#   pinned  Noto Sans CJK for Japanese and DejaVu Sans for Latin (the default)
#   odd     Droid Sans Fallback, a CJK font without Latin, and the wide URW Gothic: a layout
#           that holds only for the pinned fonts fails with these, and no face has every
#           character of the captions.
#   fallback  the pinned set and Droid Sans Fallback, with which an English prefix answers
#           every Japanese UI face of Windows: a face with all the captions is there, but
#           not under those names.
# On a missing font it names the package and returns 1.
pin_wine_fonts() {
    local dir=$1 set=${2:-pinned} fonts=()
    case $set in
        pinned)
            fonts=(fonts-noto-cjk:/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
                fonts-noto-cjk:/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
                fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf) ;;
        fallback)
            fonts=(fonts-droid-fallback:/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
                fonts-noto-cjk:/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
                fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf) ;;
        odd)
            fonts=(fonts-droid-fallback:/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
                fonts-urw-base35:/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf
                fonts-urw-base35:/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf) ;;
        *)
            echo "pin_wine_fonts: no font set '$set'" >&2
            return 1 ;;
    esac
    rm -rf "$dir"
    mkdir -p "$dir/files" "$dir/cache"
    local font
    for font in "${fonts[@]}"; do
        [ -f "${font#*:}" ] ||
            { echo "pin_wine_fonts: no ${font#*:} (${font%%:*}, tools/install-deps)" >&2; return 1; }
        ln -s "${font#*:}" "$dir/files/"
    done
    cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- The font set "$set" and nothing else of the host's (tools/wine-fonts.sh). -->
<fontconfig>
  <dir>$dir/files</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
CONF
    export FONTCONFIG_FILE=$dir/fonts.conf
}
