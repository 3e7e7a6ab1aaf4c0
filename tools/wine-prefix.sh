# Sourced by the scripts that run the Windows game under Wine as a Japanese user would:
#   new_japanese_prefix DIR LOG [--warm]
# Exports what Wine needs for a fresh prefix at DIR and makes it, deleting what DIR held. The
# Japanese locale gives the prefix code page 932 and a font that shows Japanese; Wine sees only
# the pinned fonts of tools/wine-fonts.sh, whatever else the host has. Wine is quiet,
# downloads no Mono or Gecko, writes no desktop entries for the host, and ends a crashed
# program without a dialog. --warm keeps one server running for the prefix until
# `wineserver -k`. Wine's helper processes hold pipes open, so all output goes to LOG; on a
# failure LOG is printed and the function returns 1.
#   new_english_prefix DIR LOG [--warm]
# does the same in C.UTF-8, which gives an English prefix (code page 1252) whose UI faces have
# no Japanese.
new_english_prefix() { prefix_locale=C.UTF-8 new_japanese_prefix "$@"; }
new_japanese_prefix() {
    local dir=$1 log=$2 warm=${3:-} locale=${prefix_locale:-ja_JP.UTF-8}
    [ "$locale" != ja_JP.UTF-8 ] || locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8' ||
        { echo "$(basename "$0"): no ja_JP.UTF-8 locale (tools/install-deps)" >&2; return 1; }
    export WINEPREFIX=$dir WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LANG=$locale LC_ALL=$locale
    # A server left from an interrupted run would outlive its deleted prefix.
    if [ -d "$dir" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$dir"
    mkdir -p "$dir"
    . "$(dirname "${BASH_SOURCE[0]}")/wine-fonts.sh"
    pin_wine_fonts "$dir/fontconfig" || return 1
    if [ "$warm" = --warm ]; then
        wineserver -p >>"$log" 2>&1 </dev/null || { cat "$log" >&2; return 1; }
    fi
    # On a busy machine a first boot now and then fails ("could not load kernel32.dll"); the
    # prefix made again boots.
    local attempt
    for attempt in 1 2; do
        wineboot -i >>"$log" 2>&1 </dev/null && break
        [ "$attempt" -lt 2 ] || { cat "$log" >&2; return 1; }
        echo "new_japanese_prefix: wineboot failed; the prefix is made again" >>"$log"
        wineserver -k 2>/dev/null || true
        find "$dir" -mindepth 1 -maxdepth 1 ! -name fontconfig -exec rm -rf {} +
        if [ "$warm" = --warm ]; then
            wineserver -p >>"$log" 2>&1 </dev/null || { cat "$log" >&2; return 1; }
        fi
    done
    "$(dirname "${BASH_SOURCE[0]}")/wine-reg" "$log" add 'HKCU\Software\Wine\WineDbg' \
        /v ShowCrashDialog /t REG_DWORD /d 0 /f || { cat "$log" >&2; return 1; }
}
