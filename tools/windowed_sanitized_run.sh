#!/usr/bin/env bash
# The sanitized game (preset "sanitize") in a real window on a virtual display (Xvfb), from its
# start to the menu and out through the menu's quit button, as a player would: it must end with
# exit code 0 and no sanitizer report. Leaks inside system libraries (D-Bus, X, the GL driver,
# the sound servers' clients) are suppressed by the build's own list (app/sanitizer/); our own
# never are. The last frame is kept as build/sanitize/windowed_menu.png.
#
# Usage: tools/windowed_sanitized_run.sh   (CI runs it after ./test --sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
lumo_ensure_packages "$LUMO_WINDOW_TEST_PACKAGES"
lumo_build sanitize lumo >/dev/null
game=build/sanitize/lumo
picture=build/sanitize/windowed_menu.png

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Where the quit button lies, from a headless run of the same menu (layout coordinates are the
# window's pixels at 1280 x 720).
"$game" --headless --prefs "$work/probe.json" --seconds 3 --dump "$work/menu.json" >/dev/null 2>&1
read -r quit_x quit_y < <(jq -r '.objects[] | select(.path == "MenuUI/root/menus/m_btnQuit")
    | "\(.rect[0] + .rect[2] / 2 | floor) \(.rect[1] + .rect[3] / 2 | floor)"' "$work/menu.json")
[ -n "${quit_y:-}" ] || { echo "windowed run: no quit button in the menu's dump" >&2; exit 1; }

# A display number nobody else is using.
display=""
for n in $(seq 141 190); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "windowed run: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

start=$(date +%s)
"$game" --prefs "$work/preferences.json" --screenshot "$work/last.png" >"$work/game.log" 2>&1 &
game_pid=$!
# The menu is up once the loading has logged its last stage; its appearance then settles.
for _ in $(seq 600); do
    grep -q "^sfx loaded" "$work/game.log" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q "^sfx loaded" "$work/game.log"; then
    echo "windowed run: the loading never ended; the game's log:" >&2
    cat "$work/game.log" >&2
    exit 1
fi
sleep 4
menu=$(($(date +%s) - start))
xdotool mousemove --sync "$quit_x" "$quit_y"
sleep 0.3
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
status=0
for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "windowed run: the quit button did not end the game within 30 s" >&2
    status=1
fi
wait "$game_pid" || status=$?
game_pid=""
[ -f "$work/last.png" ] && cp "$work/last.png" "$picture"
if grep -qE "Sanitizer|runtime error:" "$work/game.log"; then
    echo "windowed run: sanitizer report:" >&2
    grep -E -A12 "Sanitizer|runtime error:" "$work/game.log" | head -60 >&2
    status=1
fi
if [ "$status" != 0 ]; then
    echo "windowed run: FAILED (exit code $status); the game's log ends:" >&2
    tail -20 "$work/game.log" >&2
    exit 1
fi
echo "windowed run: sanitized lumo on Xvfb $display: menu after ${menu} s, quit button at" \
    "($quit_x, $quit_y), exit code 0, no sanitizer report; last frame in $picture"
# What the system libraries' suppressed leaks came to, for the record.
sed -n '/^Suppressions used:/,/^---/p' "$work/game.log" | grep -E '^ +[0-9]' |
    awk '{print "windowed run: suppressed leak in " $3 ": " $1 " allocation(s), " $2 " bytes"}'

