#!/usr/bin/env bash
# Writes PNGs of the game's screens, each reached from the title screen by scripted key presses
# on a headless run of the built game: the title screen, the main menu, the options screen, the
# story menu, the free-play list, two stages in play, the pause menu, the game-over screen, the
# results, the replay browser (listing the replay the results run wrote) and the credits screen.
#   tools/screenshots.sh [OUTPUT_FOLDER] [SHOT...]   (default: build/screenshots, every shot)
# The runs share a scratch game folder, whose replay folder is their own.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
shift || true
wanted=" $* "
build="$PWD/build"
game="$build/tunevale"
[[ -x "$game" ]] || { echo "build the tunevale target first" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The game's files, linked, but for a replay folder of the runs' own.
mkdir -p "$work/game/assets/replays"
for entry in manifest zazovu; do ln -s "$build/$entry" "$work/game/$entry"; done
for entry in "$build"/assets/*; do
    [[ "$(basename "$entry")" == replays ]] || ln -s "$entry" "$work/game/assets/"
done

# Bot play on, through the options screen (up from the top of the main menu, "Misc", its
# eighth entry), and back to the main menu, ready for input again at frame 1650: the songs
# below are played note for note.
botplay='1250 press UP\n1260 press ENTER\n1400 press DOWN\n1410 press DOWN\n1420 press ENTER\n'
for frame in 1440 1450 1460 1470 1480 1490 1500; do botplay+="$frame press DOWN\n"; done
botplay+='1510 press ENTER\n1530 press ESCAPE\n1550 press ESCAPE\n'

# The title takes its accepts at frames 700 and 760; the main menu follows some 250 frames
# later and is ready for input once its entries have flown in (frame 1250).
shot() {
    local name="$1" frames="$2" script="$3"
    [[ "$wanted" == "  " || "$wanted" == *" $name "* ]] || return 0
    local accepts='700 press ENTER\n760 press ENTER\n'
    [[ "$name" == title ]] && accepts='700 press ENTER\n'
    { printf "$accepts"; printf '%b' "$script"; } > "$work/$name.txt"
    (cd "$work/game" && "$game" --headless --fixed-step --null-sound --frames "$frames" --save-dir "$work/save-$name" \
        --input "$work/$name.txt" --screenshot "$out/$name.png" > "$work/$name.log" 2>&1) ||
        { echo "the run for $name failed:" >&2; tail -20 "$work/$name.log" >&2; exit 1; }
    echo "$out/$name.png"
}

# Free play's first song, Tutorial, on normal: chosen at frame 1860, its countdown ends some
# 250 frames later and the song lasts some 4050 frames (120 frames a second).
tutorial="$botplay"'1650 press DOWN\n1660 press ENTER\n1860 press ENTER\n'
# Story mode's first week on normal: its first song, Zodave, on the classroom stage.
week='1250 press ENTER\n1450 press ENTER\n'

# The title with its logo, once the first accept has skipped the intro lines and its white
# flash has faded (the second accept is left out of this run).
shot title 1300 ''
shot main-menu 1300 ''
shot options 1400 '1250 press UP\n1260 press ENTER\n'
shot story-menu 1600 '1250 press ENTER\n'
shot freeplay 1600 '1250 press DOWN\n1270 press ENTER\n1450 press DOWN\n'
shot stage-tutorial 3000 "$tutorial"
shot stage-classroom 2900 "$botplay"'1650 press ENTER\n1850 press ENTER\n'
shot pause 2950 "$tutorial"'2800 press ENTER\n'
# Nothing pressed: the misses take the health to zero.
shot game-over 3400 "$week"
# The results of the whole of Tutorial; the run leaves its replay for the browser below.
shot results 6600 "$tutorial"
# Options, "Misc", "View replays".
shot replay-browser 1700 '1250 press UP\n1260 press ENTER\n1400 press DOWN\n1410 press DOWN\n1420 press ENTER\n1440 press DOWN\n1450 press ENTER\n'
# The hidden code 2 7 1 5 0 on the main menu starts Piracy; its first crash note, hit, leads
# to the credits a second later.
shot credits 4000 "$botplay"'1650 press TWO\n1660 press SEVEN\n1670 press ONE\n1680 press FIVE\n1690 press ZERO\n'
