#!/usr/bin/env bash
# Started where no display answers, the game must say so and end, not run on
# unseen (drawing into memory, holding the settings' lock, answering every
# later start by raising a window nobody can see).
# Usage: no_display_test.sh path/to/tandrel
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
status=0
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    timeout -k 5 60 "$game" --config-dir "$work/config" 2>"$work/err" || status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "the game ran on without a display until it was stopped"
    exit 1
fi
if [ "$status" = 0 ]; then
    echo "the game ended with 0 without a display"
    exit 1
fi
if ! grep -q "cannot open a window: no display answered (DISPLAY is not set)" "$work/err"; then
    echo "the game did not say why it could not start:"
    cat "$work/err"
    exit 1
fi
echo "no display: ok"
