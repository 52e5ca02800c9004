#!/usr/bin/env bash
# Writes the rhythm game's two beat charts and renders their stand-in music from the same note
# data, so that every beat of a chart sounds exactly in the middle of its slot. Needs sox
# (Debian package "sox"). Run from anywhere:
#
#   tools/make_rhythm_music.sh
#
# The note data of a chart: its slots per second and its bars, one string per bar, "1" a beat,
# "0" an empty slot. The first bar of each chart is a lead-in with no beats, so the player hears
# the pulse before the first beat arrives. Later music replaces the sounds, not this layout:
# compose to these slots, or change the bars here and run the script again.

set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
charts="$root/assets/external/charts"
music="$root/assets/external/sounds/music"
rate=16000  # slots of 0.25 s and 0.2 s are whole numbers of samples

# Chart 1: 120 beats a minute, two slots a beat (frame 4: a slot is 0.25 s), 12 bars of 2 s.
chart_1_frame=4
chart_1_bars=(
    00000000
    10001000 10001000 10101000 10001000
    10101010 10001010 10101010 10100000
    10101010 10101011 10101010 10000000
)
# Chart 2, after the interlude: faster, 150 beats a minute (frame 5: a slot is 0.2 s).
chart_2_frame=5
chart_2_bars=(
    00000000
    10101010 10101010 10101110 10101000
    10111010 10111010 10101110 10100000
    10111011 10111010 10101111 10101010
    11101110 10000000
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One slot of sound: a drum hit starting in the middle of the slot (where the beat is due), or a
# quiet tick there on the off slots, so the pulse is heard without asking for a press.
make_slot_sounds() {
    local frame="$1" slot half
    slot="$(echo "scale=6; 1 / $frame" | bc)"
    half="$(echo "scale=6; $slot / 2" | bc)"
    sox -n -r "$rate" -c 1 "$work/kick.wav" synth 0.14 sine 220-60 fade 0 0.14 0.12 gain -3
    sox -n -r "$rate" -c 1 "$work/snap.wav" synth 0.06 pinknoise fade 0 0.06 0.05 gain -5
    sox -m "$work/kick.wav" "$work/snap.wav" "$work/hit.wav"
    sox -n -r "$rate" -c 1 "$work/tick.wav" synth 0.02 pinknoise fade 0 0.02 0.018 gain -26
    # The hit runs past the slot's end and is cut there, so its end pad is never reached.
    sox -V1 "$work/hit.wav" "$work/slot_1.wav" pad "$half" "$slot" trim 0 "$slot"
    sox "$work/tick.wav" "$work/slot_0.wav" pad "$half" "$slot" trim 0 "$slot"
}

# A soft two-chord pad under the drums, one chord per bar, for the length of the chart.
make_pad() {
    local bar_seconds="$1" bars="$2" out="$3" i chord
    local files=()
    for ((i = 0; i < bars; i++)); do
        if ((i % 2 == 0)); then chord="sine 220 sine 277.18 sine 329.63"; else chord="sine 196 sine 246.94 sine 293.66"; fi
        # shellcheck disable=SC2086
        sox -n -r "$rate" -c 1 "$work/pad_$i.wav" synth "$bar_seconds" $chord fade 0.05 "$bar_seconds" 0.05 gain -24
        files+=("$work/pad_$i.wav")
    done
    sox "${files[@]}" "$out"
}

render_chart() {
    local n="$1" frame="$2"
    shift 2
    local bars=("$@") pattern="" slots bar_seconds
    for bar in "${bars[@]}"; do pattern+="$bar"; done
    slots=${#pattern}
    bar_seconds="$(echo "scale=6; ${#bars[0]} / $frame" | bc)"

    printf '%s\n' "$frame" > "$charts/chart_$n.txt"
    for bar in "${bars[@]}"; do printf '%s\n' "$bar" >> "$charts/chart_$n.txt"; done

    make_slot_sounds "$frame"
    local files=() i
    for ((i = 0; i < slots; i++)); do files+=("$work/slot_${pattern:i:1}.wav"); done
    sox "${files[@]}" "$work/drums.wav"
    make_pad "$bar_seconds" "${#bars[@]}" "$work/pad.wav"
    # One second of tail after the last slot, so the music does not stop on the last beat.
    sox -m "$work/drums.wav" "$work/pad.wav" "$work/mix.wav" pad 0 1 fade 0 -0 1
    sox "$work/mix.wav" -b 16 "$music/beat_$n.wav" norm -1
    echo "chart $n: $slots slots at $frame a second, $(soxi -D "$music/beat_$n.wav") s of music"
}

render_chart 1 "$chart_1_frame" "${chart_1_bars[@]}"
render_chart 2 "$chart_2_frame" "${chart_2_bars[@]}"
