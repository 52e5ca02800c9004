#!/usr/bin/env bash
# The build a player or a packager runs: the source archive, unpacked outside the tree and built
# with plain CMake in Release, as the README's Install section says. The test and benchmark
# frameworks are made unfindable, so the build shows that it needs neither.
# Makes the archive from the configured build in build/release (./test leaves one there).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
lumo_ensure_packages "$LUMO_GAME_PACKAGES"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build build/release --target package_source >/dev/null
archive="$(ls build/release/lumo-*.tar.gz)"
tar -xzf "$archive" -C "$work"
source="$(echo "$work"/lumo-*)"

start=$SECONDS
cmake -S "$source" -B "$work/b" -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/b" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; exit 1; }
built=$((SECONDS - start))
# Warnings are not errors in a plain build, but they should stay at none.
warnings="$(grep -c 'warning:' "$work/build.log" || true)"

version="$("$work/b/lumo" --version)"
DESTDIR="$work/stage" cmake --install "$work/b" >/dev/null
[ -x "$work/stage/usr/local/bin/lumo" ] || { echo "the plain build installed no game" >&2; exit 1; }
echo "plain Release build of $(basename "$archive") ($version): ${built} s, $warnings compiler warnings"
