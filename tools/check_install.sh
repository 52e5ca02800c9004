#!/usr/bin/env bash
# Installs a finished build under a temporary DESTDIR, checks what a desktop reads from the
# installed files, and plays the installed game from outside the source tree with no --assets:
# it must find its installed content and reach the menu, and the installed checker must find and
# pass the same content.
# Usage: tools/check_install.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build="$1"
version="$2"
app_id="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
prefix=/usr

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
root="$stage$prefix"

for file in bin/lumo bin/lumo-check share/lumo/external/configs/game_setting.txt \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/man/man6/lumo.6 share/man/man1/lumo-check.1 \
    "share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -f "$root/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "not installed: icon ${size}x${size}"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "icon ${size}x${size} has another size"
done

desktop_report="$(desktop-file-validate "$root/share/applications/$app_id.desktop" 2>&1)" ||
    fail "desktop-file-validate: $desktop_report"
[ -z "$desktop_report" ] || fail "desktop-file-validate: $desktop_report"
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"

# From here on the game runs as a player starts it: through PATH, from their home, with no
# source tree in sight.
home="$work/home"
mkdir -p "$home"
play_program() {
    (cd "$home" && env -i HOME="$home" PATH="$root/bin:/usr/bin:/bin" XDG_DATA_HOME="$home/data" \
        "$@")
}
play() { play_program lumo "$@"; }

# Each manual page reads without groff warnings and names every option its program knows.
for page in man6/lumo.6 man1/lumo-check.1; do
    program="$(basename "${page%.*}")"
    man_warnings="$(groff -man -ww -z "$root/share/man/$page" 2>&1)"
    [ -z "$man_warnings" ] || fail "$page: $man_warnings"
    groff -man -Tascii -P-cbou "$root/share/man/$page" >"$work/manual.txt" 2>/dev/null
    for option in $(play_program "$program" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
        grep -qF -- "$option" "$work/manual.txt" || fail "$page does not describe $option"
    done
done

[ "$(play --version)" = "lumo $version" ] || fail "lumo --version printed '$(play --version)'"

play --headless --frames 120 --dump "$work/menu.json" 2>"$work/game.log" ||
    fail "the installed game exited with $?: $(cat "$work/game.log")"
grep -qxF "content folder: $root/share/lumo" "$work/game.log" ||
    fail "the installed game did not play its installed content: $(grep 'content folder' "$work/game.log")"
jq -e '.stores.loaded == true and (.stores.DialogueConfig.dialogues | length) > 0
       and any(.objects[]; .path == "GE" and .state.gameState == "Menu")
       and any(.objects[]; .path == "MenuUI" and .shown == true)' \
    "$work/menu.json" >/dev/null || fail "the installed game did not reach the menu"

play_program lumo-check >"$work/check.log" 2>&1 ||
    fail "the installed checker refused the installed content: $(cat "$work/check.log")"

echo "installed game reached the menu; checker, desktop entry, metainfo and manual pages check out"
