#!/usr/bin/env bash
# Starts the built game in a real window on a virtual X display, clicks it,
# checks a screenshot, checks that a second copy on the same settings raises
# the first instead of opening a window, and that closing the window (Ctrl+Q)
# and SIGTERM both end the game with exit code 0.
# Usage: real_window_test.sh path/to/tandrel. Exit code 77 means skipped.
set -euo pipefail
game=$(realpath "$1")
for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/on_display.sh" <<'INNER'
set -euo pipefail
game=$1
work=$2
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Once its title has played, the menu's list shows its pale pink face left
# of the entries; the window may need a moment to get there.
expect_menu_list() {
    local window=$1 colour="" X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    for _ in $(seq 50); do
        import -window root "$work/screen.png"
        colour=$(convert "$work/screen.png" -format "%[hex:p{$((X + 40)),$((Y + 240))}]" info:)
        if [ "${colour:0:6}" = "FFDBFF" ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "the window shows $colour, not the menu's list"
    return 1
}

"$game" --config-dir "$work/config" --size 240x320 &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Tandrel$' | head -1)
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 20 20 click 1
expect_menu_list "$window"

timeout 20 "$game" --config-dir "$work/config"
count=$(xdotool search --name '^Tandrel$' | wc -l)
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

"$game" --config-dir "$work/config" &
pid=$!
timeout 20 xdotool search --sync --name '^Tandrel$' >/dev/null
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" != 0 ]; then
    echo "SIGTERM ended the game with $status"
    exit 1
fi
echo "real window: ok"
INNER

timeout 100 xvfb-run -a -s "-screen 0 800x800x24" bash ${TANDREL_TRACE:+-x} "$work/on_display.sh" "$game" "$work"
