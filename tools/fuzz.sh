#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ (preset "fuzz") and runs each for SECONDS (default
# 60), two at a time. Seeds come from the bundled content (and fuzz/seeds for the formats the
# game ships no file of); what a target finds is kept in build/fuzz/corpus/<target> for the next
# run. A crash, a leak, a time-out or running out of memory fails the run and prints the path of
# the input that caused it.
#
# Usage: tools/fuzz.sh [SECONDS]   (./test --fuzz [SECONDS] runs this)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
seconds="${1:-60}"
jobs="${LUMO_FUZZ_JOBS:-2}"
lumo_ensure_packages "$LUMO_FUZZ_PACKAGES"
lumo_build fuzz all >/dev/null

out=build/fuzz
assets=assets/external
# target: seed files (globs), largest input the target is given
declare -A seeds=(
    [key_value_fuzz]="$assets/configs/*.txt"
    [dialogue_script_fuzz]="$assets/dialogues/*.txt"
    [bubble_script_fuzz]="$assets/bubbles/*.txt"
    [fill_level_fuzz]="$assets/levels/fill/*.txt"
    [box_level_fuzz]="$assets/levels/box/*.txt"
    [beat_chart_fuzz]="$assets/charts/*.txt"
    [input_script_fuzz]="fuzz/seeds/input_script/*"
    [preferences_fuzz]="fuzz/seeds/preferences/*"
    [image_fuzz]="$assets/images/avatar/*.png"
    [wav_fuzz]="$assets/sounds/sfx/*.wav"
    [ogg_fuzz]="tests/fixtures/audio/tone_*.ogg"
    [late_note_fuzz]="fuzz/seeds/late_note/*"
)
declare -A max_len=([image_fuzz]=65536 [wav_fuzz]=16384 [ogg_fuzz]=16384)

run_one() {
    local target="$1"
    local corpus="$out/corpus/$target" crashes="$out/crashes/$target/"
    mkdir -p "$corpus" "$crashes"
    # shellcheck disable=SC2086
    cp -n ${seeds[$target]} "$corpus"/ 2>/dev/null || true
    local log="$out/logs/$target.log"
    mkdir -p "$out/logs"
    if "$out/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="${max_len[$target]:-8192}" -artifact_prefix="$crashes" -print_final_stats=1 \
        >"$log" 2>&1; then
        local runs
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
        echo "fuzz $target: $runs runs in ${seconds} s, corpus $(ls "$corpus" | wc -l) inputs, no crash"
    else
        echo "fuzz $target: FAILED; input: $(grep -o 'Test unit written to .*' "$log" | sed 's/Test unit written to //' | tail -1)"
        grep -E 'ERROR|SUMMARY' "$log" | head -5
        return 1
    fi
}
status=0
running=0
for target in "${!seeds[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
[ "$status" = 0 ] && echo "fuzz: ${#seeds[@]} targets, no crash" || echo "fuzz: a target failed (see above)"
exit "$status"
