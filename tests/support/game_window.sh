# Shell functions shared by the tests that drive the game in a real window
# on a virtual X display. Source it; it defines:
#
#   require_tools TOOL...   exits with 77 (skipped) naming the first missing tool
#   find_game_window        sets $window to the game's window, or returns 1

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed (scripts/setup installs it)"
            exit 77
        fi
    done
}

# SDL makes and drops a hidden window of the same name while it opens its
# own: only a shown window is the game's, and a search that walks the window
# tree while one goes away dies of an X error, so each try is a search of
# its own. The limit is time, not tries, and generous: a game built with the
# sanitizers on a busy machine once showed none within the thirty seconds
# that a count of tries allowed.
find_game_window() {
    window=
    local deadline=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$deadline" ]; do
        window=$(xdotool search --onlyvisible --name '^Tandrel$' 2>/dev/null | head -1) || true
        [ -z "$window" ] || return 0
        sleep 0.1
    done
    return 1
}

# Says what became of a game that showed no window, so that a failure far
# away (CI) can be understood from its log: whether the process still runs,
# where it waits, its threads' stacks when gdb is at hand, and the windows
# of that name on the display, shown or not. Then ends the game, so that the
# test fails at once instead of running into its time limit.
describe_missing_window() {
    local pid=$1
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the game (pid $pid) is no longer running"
        return 0
    fi
    echo "the game (pid $pid) still runs: $(grep '^State:' "/proc/$pid/status" 2>/dev/null)," \
         "waiting in $(cat "/proc/$pid/wchan" 2>/dev/null)"
    echo "windows named Tandrel, shown or not: $(xdotool search --name '^Tandrel$' 2>/dev/null | tr '\n' ' ')"
    if command -v gdb >/dev/null; then
        timeout 60 gdb -p "$pid" -batch -nx -ex "thread apply all bt" 2>&1 | grep '^#\|^Thread' || true
    fi
    kill -KILL "$pid" 2>/dev/null || true
}
