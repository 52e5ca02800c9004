# Shared by ./play and ./test: the Debian packages the build needs, installed when missing.
# Sourced, not run.

# What a player's build of the game needs.
LUMO_GAME_PACKAGES="cmake ninja-build make g++ pkg-config libsdl2-dev libstb-dev libvorbis-dev libcli11-dev nlohmann-json3-dev"
# What the project's own builds add: the test and benchmark frameworks, and the checkers of the
# installed desktop files and manual page.
LUMO_DEVELOPER_PACKAGES="libgtest-dev libbenchmark-dev desktop-file-utils appstream groff-base jq"
LUMO_PACKAGES="$LUMO_GAME_PACKAGES $LUMO_DEVELOPER_PACKAGES"
# The browser build (./play --web) needs emscripten, and the encoders of its smaller copy of the
# content (tools/make-web-content); the browser test also a headless browser and
# a client of its DevTools protocol.
LUMO_WEB_BUILD_PACKAGES="emscripten vorbis-tools sox pngquant"
LUMO_WEB_TEST_PACKAGES="$LUMO_WEB_BUILD_PACKAGES chromium python3-websocket"
# The performance report (bench/report) only: a virtual display, a screen grabber, the timer
# and the debugger that names the threads' starters. Neither ./play nor ./test needs them.
LUMO_REPORT_PACKAGES="xvfb x11-apps xdotool time gdb binutils"
# The windowed run of the sanitized game (tools/windowed_sanitized_run.sh, in CI): a virtual
# display, its query tool, a pointer driver and the reader of the menu's dump.
LUMO_WINDOW_TEST_PACKAGES="xvfb x11-utils xdotool jq"
# The fuzz targets (./test --fuzz): the game's build with clang and its libFuzzer runtime.
LUMO_FUZZ_PACKAGES="$LUMO_PACKAGES clang libclang-rt-14-dev"
# The formatting check of CI (tools/check_format.sh): Debian's clang-format, one version for all.
LUMO_FORMAT_PACKAGES="clang-format"

# $1: the package list (default: all of LUMO_PACKAGES).
lumo_missing_packages() {
    local missing=""
    for p in ${1:-$LUMO_PACKAGES}; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    echo "$missing"
}

# $1: the package list (default: all of LUMO_PACKAGES).
lumo_ensure_packages() {
    local missing
    missing="$(lumo_missing_packages "${1:-$LUMO_PACKAGES}")"
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = "0" ]; then
        echo "Installing:$missing" >&2
        DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing >/dev/null || {
                echo "apt-get failed; run: apt-get install -y$missing" >&2
                return 1
            }
    else
        echo "Missing packages. Run as root:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        return 1
    fi
}

lumo_build() {
    # $1: preset, remaining: targets
    local preset="$1"
    shift
    cmake --preset "$preset" >/dev/null || return 1
    cmake --build --preset "$preset" --target "$@" || return 1
}

lumo_build_web() {
    # The browser version into build/web/site/. emscripten's own tools run under node, which
    # must be told where Debian keeps its JavaScript packages.
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
    emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMO_WERROR=ON >/dev/null ||
        return 1
    cmake --build build/web || return 1
}
