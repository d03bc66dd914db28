#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the tree elsewhere (it
# must not depend on where it was installed), checks the desktop files with
# the desktop's own validators, and starts the installed game headless from
# an unrelated folder, with a clean environment and no path into the
# checkout or the build tree: it must find its packs and language modules
# under share/tandrel, and --data-dir must still win over them.
# Usage: installed_tree_test.sh BUILD_DIR. Exit code 77 means skipped.
set -euo pipefail
build=$(realpath "$1")
for tool in desktop-file-validate appstreamcli jq; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup installs it)"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "installed tree: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/staging" >/dev/null
mv "$work/staging" "$work/moved"
prefix=$work/moved
app_id=example.varnoth.Tandrel

for file in bin/tandrel bin/tandrel-pack \
    share/tandrel/pack/classic.pac share/tandrel/tandrel.exe.0409.mui \
    share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/48x48/apps/$app_id.png share/icons/hicolor/128x128/apps/$app_id.png \
    share/icons/hicolor/256x256/apps/$app_id.png share/icons/hicolor/scalable/apps/$app_id.svg \
    share/man/man6/tandrel.6 share/man/man1/tandrel-pack.1; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done
for size in 48 128 256; do
    actual=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    [ "$actual" = "${size}x${size}" ] || fail "the ${size} px icon is $actual"
done
# The launcher names the icon, and the game by where it was installed.
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "the launcher's icon"
grep -qxF "Exec=\"$work/staging/bin/tandrel\"" "$prefix/share/applications/$app_id.desktop" ||
    fail "the launcher's command: $(grep Exec= "$prefix/share/applications/$app_id.desktop")"

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"
if command -v man >/dev/null; then
    for page in share/man/man6/tandrel.6 share/man/man1/tandrel-pack.1; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
fi

# Nothing of the checkout or the build tree is in reach: a clean
# environment, another working folder, settings in a folder of their own.
mkdir -p "$work/home" "$work/elsewhere"
run_installed() {
    (cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$work/home" \
        "$prefix/bin/tandrel" --headless --seed 3 "$@")
}
cat >"$work/script.txt" <<'SCRIPT'
wait 1200
key Enter
wait 3000
state
SCRIPT

report=$(run_installed --script "$work/script.txt")
# As many levels as the pack's source lists, so that a level added or taken
# out of the pack needs no change here.
levels=$(jq '.levels | length' "$(dirname "$0")/../../resources/packs/classic/manifest.json")
jq -e --argjson levels "$levels" \
    '.screen == 1 and .game.packName == "classic" and .game.levelCount == $levels' <<<"$report" \
    >/dev/null || fail "the installed game did not start a game of its own pack: $report"
[ -s "$work/home/.config/tandrel/user.reg" ] || fail "no settings were saved in the home folder"

"$prefix/bin/tandrel" --version | grep -q '^tandrel ' || fail "tandrel --version"
"$prefix/bin/tandrel-pack" --help >/dev/null || fail "tandrel-pack --help"

# --data-dir wins over share/tandrel: the same data with a second pack, which
# the menu's pack page lists.
cp -r "$prefix/share/tandrel" "$work/other"
cp "$work/other/pack/classic.pac" "$work/other/pack/second.pac"
cat >"$work/packs.txt" <<'SCRIPT'
wait 1200
key Down
key Down
key Enter
state
SCRIPT
report=$(run_installed --script "$work/packs.txt")
jq -e '.layout.packNames == ["classic"]' <<<"$report" >/dev/null ||
    fail "the installed game lists other packs than its own: $report"
report=$(run_installed --data-dir "$work/other" --script "$work/packs.txt")
jq -e '.layout.packNames == ["classic", "second"]' <<<"$report" >/dev/null ||
    fail "--data-dir did not take the packs from its folder: $report"
echo "installed tree: ok"
