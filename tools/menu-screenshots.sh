#!/usr/bin/env bash
# Writes a PNG of the main menu, the story menu and the free-play list, each reached from the
# title screen by scripted key presses on a headless run of the built game.
#   tools/menu-screenshots.sh [OUTPUT_FOLDER]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
game="$PWD/build/tunevale"
[[ -x "$game" ]] || { echo "build the tunevale target first" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The title takes its accepts at frames 700 and 760; the main menu follows some 250 frames
# later and is ready for input once its entries have flown in.
shot() {
    local name="$1" frames="$2" script="$3"
    printf '700 press ENTER\n760 press ENTER\n%b' "$script" > "$work/$name.txt"
    (cd build && ./tunevale --headless --fixed-step --null-sound --frames "$frames" --save-dir "$work/save-$name" \
        --input "$work/$name.txt" --screenshot "$out/$name.png" > "$work/$name.log" 2>&1) ||
        { echo "the run for $name failed:" >&2; tail -20 "$work/$name.log" >&2; exit 1; }
    echo "$out/$name.png"
}

shot main-menu 1300 ''
shot story-menu 1600 '1250 press ENTER\n'
shot freeplay 1600 '1250 press DOWN\n1270 press ENTER\n1450 press DOWN\n'
