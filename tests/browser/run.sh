#!/usr/bin/env bash
# The browser build's tests, run by ./test: installs what they need (or says in one line why they
# are skipped), builds the browser version, checks its number reader under node, then plays it in
# headless Chromium (browser_test.py) against the desktop build's pictures (build/release/lumo,
# built first). Run from the repository root.
set -euo pipefail
. tools/deps.sh

if ! lumo_ensure_packages "$LUMO_WEB_TEST_PACKAGES" >/dev/null 2>&1; then
    echo "browser test: SKIPPED, cannot install$(lumo_missing_packages "$LUMO_WEB_TEST_PACKAGES")"
    exit 0
fi

started=$(date +%s)
if ! lumo_build_web >build/web-build.log 2>&1; then
    tail -30 build/web-build.log
    echo "browser test: the browser build failed (build/web-build.log)"
    exit 1
fi
echo "browser build: $(($(date +%s) - started)) s"

# Node 18 and later have a fetch that this emscripten's loader mistakes for a browser's.
node --no-experimental-fetch build/web/lumo_number_check.js

# Debian's python3, which has the websocket package (another python3 may come first on PATH).
exec /usr/bin/python3 tests/browser/browser_test.py build/web/site build/web/screenshots \
    build/release/lumo
