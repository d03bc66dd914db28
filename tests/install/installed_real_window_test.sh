#!/usr/bin/env bash
# Plays the installed game in a real window on a virtual X display, as a
# player would with the mouse and keys (xdotool): the main menu, a new game,
# one difference found, the pause menu, back to the main menu, the about page
# and back, and the menu's quit entry. Screenshots taken with the X server's
# own tools show the menu, a level and the pause curtain. Where things are
# comes from the running game itself: SIGUSR1 makes it print its state line
# (the same JSON as a script's state command), so the test waits for what
# the game shows instead of sleeping. Last, on a display scaled by 2 the
# window opens twice as large and a click lands where its pixels are.
# Usage: installed_real_window_test.sh BUILD_DIR. Exit code 77 means skipped.
# TANDREL_KEEP_SHOTS=DIR keeps the screenshots there.
set -euo pipefail
build=$(realpath "$1")
helpers=$(realpath "$(dirname "$0")/../support/game_window.sh")
source "$helpers"
require_tools xvfb-run xdotool import convert jq
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null

cat >"$work/on_display.sh" <<'INNER'
set -euo pipefail
prefix=$1
work=$2
source "$3"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/home"
pid=
window=
out=

fail() {
    echo "installed game in a real window: $*" >&2
    if [ -n "${TANDREL_KEEP_SHOTS:-}" ]; then
        import -window root "$TANDREL_KEEP_SHOTS/failure.png" || true
    fi
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    exit 1
}

# Starts the installed game with a clean environment and nothing of the
# checkout in reach; its state lines go to a file of their own. Arguments
# are extra NAME=VALUE settings of its environment.
start_game() {
    out=$work/state-$RANDOM.txt
    : >"$out"
    (cd "$work" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" \
        XAUTHORITY="${XAUTHORITY:-}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@" \
        "$prefix/bin/tandrel" --config-dir "$work/config" --size 240x320 >"$out") &
    pid=$!
    find_game_window || { describe_missing_window "$pid"; fail "no window appeared"; }
}

# The game's state line, asked for with SIGUSR1 (the handler is in place
# before the window appears).
state() {
    local before
    before=$(wc -l <"$out")
    kill -USR1 "$pid" || fail "the game is gone"
    for _ in $(seq 200); do
        if [ "$(wc -l <"$out")" -gt "$before" ]; then
            tail -n 1 "$out"
            return 0
        fi
        sleep 0.05
    done
    fail "the game did not answer a state request"
}

# Asks again and again until the jq filter holds on the state.
wait_for() {
    local filter=$1 what=$2 last=
    for _ in $(seq 300); do
        last=$(state)
        if jq -e "$filter" >/dev/null <<<"$last"; then
            return 0
        fi
        sleep 0.1
    done
    fail "waited in vain for $what; the game says: $last"
}

value() {
    state | jq -r "$1"
}

click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

shot() {
    import -window "$window" "$work/$1.png"
    if [ -n "${TANDREL_KEEP_SHOTS:-}" ]; then
        cp "$work/$1.png" "$TANDREL_KEEP_SHOTS/"
    fi
}

colour_at() {
    local colour
    colour=$(convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info:)
    echo "${colour:0:6}"
}

# The menu entry at index k of the list, clicked at its middle.
click_menu_entry() {
    local k=$1 x y w line
    read -r x y w _ <<<"$(value '.layout.listRect | map(tostring) | join(" ")')"
    line=$(value '.layout.lineHeight')
    click $((x + w / 2)) $((y + k * line + line / 2))
}

start_game
wait_for '.screen == 0 and .layout.listVisible' "the main menu"
[ "$(value '.layout.items[0]')" = "New game" ] || fail "the menu's first entry is not New game"
shot menu
# The list's pale pink face shows left of its entries.
[ "$(colour_at menu 40 240)" = FFDBFF ] || fail "the screenshot does not show the menu"

click_menu_entry 0
wait_for '.screen == 1 and .game.phase == 1 and .layout.countdownTimer' "a level in play"
shot level
read -r left top shown_width shown_height source_width source_height <<<"$(value \
    '.layout | [.pictureLeft, .pictureTop, .shownWidth, .shownHeight, .sourceWidth,
                .sourceHeight] | map(tostring) | join(" ")')"
# A photograph fills the top copy: far from one flat colour.
spread=$(convert "$work/level.png" -crop "${shown_width}x${shown_height}+${left}+${top}" \
    -colorspace gray -format '%[fx:int(1000*standard_deviation)]' info:)
[ "$spread" -gt 50 ] || fail "the screenshot shows no picture in the top copy ($spread)"

# The first difference played, clicked at its middle on the top copy.
read -r dx dy dw dh <<<"$(value \
    '.game | .differences[.differenceOrder[0]] | map(tostring) | join(" ")')"
click $((left + (dx + dw / 2) * shown_width / source_width)) \
    $((top + (dy + dh / 2) * shown_height / source_height))
wait_for '.game.levelFinds == 1' "the difference to be found"

read -r mx my mw mh <<<"$(value '.layout.menuButton | map(tostring) | join(" ")')"
click $((mx + mw / 2)) $((my + mh / 2))
wait_for '.game.phase == 2' "the pause menu"
shot pause
# The curtain's second square is solid.
[ "$(colour_at pause 60 20)" = 9964C2 ] || fail "the screenshot does not show the pause curtain"

xdotool key --window "$window" Down
wait_for '.layout.pauseSelection == 1' "the pause menu's main-menu entry"
xdotool key --window "$window" Return
wait_for '.screen == 0 and .layout.listVisible' "the main menu again"

[ "$(value '.layout.items[3]')" = "About" ] || fail "the menu's fourth entry is not About"
click_menu_entry 3
wait_for '.screen == 2' "the about page"
shot about
read -r bx by bw bh <<<"$(value '.layout.menuBar | map(tostring) | join(" ")')"
# The soft-key bar's left button is Done.
click $((bx + bw / 4)) $((by + bh / 2))
wait_for '.screen == 0 and .layout.listVisible' "the main menu after the about page"

click_menu_entry 4
timeout 20 tail --pid="$pid" -f /dev/null || fail "the quit entry did not end the game"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the quit entry ended the game with $status"

# A display scaled by 2: the window opens at twice the asked size, and a
# click at the menu's first entry, in the window's pixels, starts a game.
start_game GDK_SCALE=2
wait_for '.screen == 0 and .layout.listVisible' "the main menu on a scaled display"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$geometry" = 480x640 ] || fail "on a display scaled by 2 the window is $geometry"
click_menu_entry 0
wait_for '.screen == 1 and .layout.clientWidth == 480' "a level on the scaled display"
# The game closes its window on the key press, so sending the releases that
# follow may fail with a window that is gone: the game's exit is the check.
xdotool key --window "$window" ctrl+q 2>/dev/null || true
wait "$pid" || fail "closing the scaled window failed"
echo "installed game in a real window: ok"
INNER

timeout 250 xvfb-run -a -s "-screen 0 1024x1024x24" \
    bash ${TANDREL_TRACE:+-x} "$work/on_display.sh" "$work/prefix" "$work" "$helpers"
