#!/usr/bin/env bash
# Starts the built game in a real window on a virtual X display, checks a
# screenshot of the menu, starts a game with Enter and pauses it with F2
# (the pause curtain's checkerboard shows), checks that a second copy on the
# same settings raises the first instead of opening a window, and that
# closing the window (Ctrl+Q) and SIGTERM both end the game with exit code 0.
# Usage: real_window_test.sh path/to/tandrel. Exit code 77 means skipped.
set -euo pipefail
game=$(realpath "$1")
helpers=$(realpath "$(dirname "$0")/../support/game_window.sh")
source "$helpers"
require_tools xvfb-run xdotool import convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/on_display.sh" <<'INNER'
set -euo pipefail
game=$1
work=$2
source "$3"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

pixel() {
    import -window "$window" "$work/screen.png"
    colour=$(convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info:)
    colour=${colour:0:6}
}

# Waits until the window's pixel at x, y has the colour (six hex digits);
# the window may need a moment to show it, longer on a busy machine.
expect_colour() {
    local x=$1 y=$2 wanted=$3 what=$4 colour=""
    for _ in $(seq 300); do
        pixel "$x" "$y"
        if [ "$colour" = "$wanted" ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "the window shows $colour at $x, $y, not $what"
    return 1
}

# Waits until the window's pixel at x, y no longer has the colour.
expect_change() {
    local x=$1 y=$2 old=$3 what=$4 colour=""
    for _ in $(seq 300); do
        pixel "$x" "$y"
        if [ "$colour" != "$old" ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "the window still shows $colour at $x, $y: $what"
    return 1
}

# The game runs in an environment of its own, as the desktop would start
# it, so that nothing of the shell running the tests (a session bus or an
# input method it names, a home folder) reaches it. Its standard error is
# kept and shown when it fails to show a window.
game_environment=(env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY"
    XAUTHORITY="${XAUTHORITY:-}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" ASAN_OPTIONS="${ASAN_OPTIONS:-}"
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")

start_game() {
    : >"$work/game.err"
    "${game_environment[@]}" "$game" --config-dir "$work/config" "$@" 2>"$work/game.err" &
    pid=$!
}

find_window() {
    find_game_window && return 0
    echo "no game window showed"
    describe_missing_window "$pid"
    echo "the game's standard error:"
    cat "$work/game.err"
    return 1
}

mkdir -p "$work/home"
start_game --size 240x320
find_window
xdotool windowfocus --sync "$window"
# Once its title has played, the menu's list shows its pale pink face left
# of the entries.
expect_colour 40 240 FFDBFF "the menu's list"
# Enter on the menu's first entry starts a game; F2 pauses it, and the
# curtain's second square is solid.
xdotool key Return
expect_change 40 240 FFDBFF "no level replaced the menu"
xdotool key F2
expect_colour 60 20 9964C2 "the pause curtain"

"${game_environment[@]}" timeout 20 "$game" --config-dir "$work/config"
count=$(xdotool search --onlyvisible --name '^Tandrel$' | wc -l)
if [ "$count" != 1 ]; then
    echo "a second copy opened a window ($count windows)"
    exit 1
fi

xdotool key ctrl+q
status=0
wait "$pid" || status=$?
if [ "$status" != 0 ]; then
    echo "closing the window ended the game with $status"
    exit 1
fi

start_game
find_window
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" != 0 ]; then
    echo "SIGTERM ended the game with $status"
    exit 1
fi
echo "real window: ok"
INNER

timeout 240 xvfb-run -a -s "-screen 0 800x800x24" bash ${TANDREL_TRACE:+-x} "$work/on_display.sh" "$game" "$work" "$helpers"
