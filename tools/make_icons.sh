#!/usr/bin/env bash
# Draws the game's icon in the sizes of the desktop's hicolor theme from assets-src/icon/lumo.svg
# into dist/linux/icons/, where the install rules take them from. Run it after changing the
# picture and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
lumo_ensure_packages librsvg2-bin

source=assets-src/icon/lumo.svg
out=dist/linux/icons
rm -rf "$out"
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$out/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" "$source" --output "$out/${size}x${size}/lumo.png"
done
mkdir -p "$out/scalable"
cp "$source" "$out/scalable/lumo.svg"
echo "icons written to $out"
