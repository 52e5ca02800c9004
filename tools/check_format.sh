#!/usr/bin/env bash
# Fails when a C++ source or header in the repository is not formatted as .clang-format says,
# and names the files. Run from anywhere; fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
lumo_ensure_packages "$LUMO_FORMAT_PACKAGES"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}" 2>/dev/null; then
    echo "not formatted (clang-format -i these):" >&2
    for f in "${files[@]}"; do
        clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
    done
    exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says"
