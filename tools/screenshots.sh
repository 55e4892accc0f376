#!/usr/bin/env bash
# Writes PNGs of the game's screens, each reached from the title screen by scripted key presses
# on a headless run of the built game: the title screen, the main menu, the options screen, the
# key-bind screen, the HUD placement editor, the story menu, the free-play list, the three
# stages in play, Dad Battle in play with its modchart moving the receptors and the camera over
# its background video, the pause menu, the game-over screen, the results, the replay browser
# (listing the replay the results run wrote), the credits screen, the chart editor with each of
# its four tabs open, and the screen wipe between two screens.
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

# The game's files and its mod folders, linked, but for a replay folder of the runs' own.
mkdir -p "$work/game/assets/replays"
for entry in manifest zazovu mods; do
    if [[ -e "$build/$entry" ]]; then ln -s "$build/$entry" "$work/game/$entry"; fi
done
for entry in "$build"/assets/*; do
    [[ "$(basename "$entry")" == replays ]] || ln -s "$entry" "$work/game/assets/"
done

# Bot play on, through the options screen (up from the top of the main menu, "Misc", its
# eighth entry), and back to the main menu, ready for input again at frame 2070: the songs
# below are played note for note.
botplay='1340 press UP\n1350 press ENTER\n1690 press DOWN\n1700 press DOWN\n1710 press ENTER\n'
for frame in 1730 1740 1750 1760 1770 1780 1790; do botplay+="$frame press DOWN\n"; done
botplay+='1800 press ENTER\n1820 press ESCAPE\n1840 press ESCAPE\n'

# The title takes its accepts at frames 700 and 760; it leaves some 240 frames later. Every
# screen switch plays the black wipe out of the old screen (some 85 frames) and into the new
# one (some 120 frames), which takes no keys until the wipe is over: the main menu is ready for
# input at frame 1340, the screens it leads to some 320 frames after the key that chose them.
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

# Story mode's first week on normal: its first song, Zodave, on the classroom stage.
week='1340 press ENTER\n1690 press ENTER\n'
# Free play's first song, Tutorial, on normal: chosen at frame 2420, its countdown ends some
# 450 frames later and the song lasts some 4050 frames (120 frames a second).
tutorial="$botplay"'2070 press DOWN\n2080 press ENTER\n2420 press ENTER\n'

# The title with its logo, once the first accept has skipped the intro lines and its white
# flash has faded (the second accept is left out of this run); the intro mod's dancer and
# prompt stand on it when the build folder has its mods.
shot title 1300 ''
shot main-menu 1450 ''
# The black diamond wipe uncovering the main menu.
shot transition 1130 ''
# The bottom line slides in for two seconds once the screen is shown.
shot options 2000 '1340 press UP\n1350 press ENTER\n'
# Options, "Gameplay", its first entry: the key-bind screen over the options.
shot key-binds 1900 '1340 press UP\n1350 press ENTER\n1690 press ENTER\n1710 press ENTER\n'
# Options, "Gameplay", its ninth entry: the HUD placement editor.
shot hud-editor 2500 '1340 press UP\n1350 press ENTER\n1690 press ENTER\n1710 press DOWN\n1720 press DOWN\n1730 press DOWN\n1740 press DOWN\n1750 press DOWN\n1760 press DOWN\n1770 press DOWN\n1780 press DOWN\n1790 press ENTER\n'
shot story-menu 1800 '1340 press ENTER\n'
shot freeplay 1850 '1340 press DOWN\n1360 press ENTER\n1700 press DOWN\n'
# The stages in play without bot play, so the score line shows (bot play leaves it empty), a
# second or two into each song, before the notes left unpressed take the health away: the stage
# of Tutorial (free play, song start near frame 2150), the classroom of the first week (story
# mode, near frame 2140) and the stage of Piracy (the hidden code, near frame 1670).
shot stage-tutorial 2420 '1340 press DOWN\n1360 press ENTER\n1700 press ENTER\n'
shot stage-classroom 2400 "$week"
# The classroom's camera at the end of a turn (its sections last 1.6 s), with bot play on: the
# player's turn, then the teacher's.
shot stage-classroom-player 3430 "$botplay"'2070 press ENTER\n2420 press ENTER\n'
shot stage-classroom-teacher 3625 "$botplay"'2070 press ENTER\n2420 press ENTER\n'
shot stage-piracy 1950 '1340 press TWO\n1350 press SEVEN\n1360 press ONE\n1370 press FIVE\n1380 press ZERO\n'
# Free play's fifth song, Dad Battle, whose modchart sways the receptors, leans the camera and
# plays a light show behind the stage; four seconds into the song.
shot stage-modchart 3300 "$botplay"'2070 press DOWN\n2080 press ENTER\n2420 press DOWN\n2430 press DOWN\n2440 press DOWN\n2450 press DOWN\n2460 press ENTER\n'
shot pause 3710 "$tutorial"'3560 press ENTER\n'
# Nothing pressed: the misses take the health to zero.
shot game-over 3700 "$week"
# The results of the whole of Tutorial; the run leaves its replay for the browser below.
shot results 7400 "$tutorial"
# The chart editor on Tutorial (free play, normal), opened with CONTROL once the song runs: its
# third section, one note placed with the mouse and lengthened by two steps with E, then each
# of its four tabs (TAB goes through "Song", "Section" and "Note"; "Assets" is clicked).
editor='1340 press DOWN\n1350 press ENTER\n1700 press ENTER\n2200 press CONTROL\n2450 press RIGHT\n2460 press RIGHT\n'
editor+='2470 mousemove 500 450\n2480 mousedown 500 450\n2481 mouseup 500 450\n2490 press E\n2495 press E\n'
shot editor-song 2530 "$editor"'2510 mousemove 420 540\n'
shot editor-section 2530 "$editor"'2500 press TAB\n2510 mousemove 420 540\n'
shot editor-note 2530 "$editor"'2500 press TAB\n2505 press TAB\n2510 mousemove 420 540\n'
shot editor-assets 2530 "$editor"'2500 mousemove 677 30\n2501 mousedown 677 30\n2502 mouseup 677 30\n2510 mousemove 420 540\n'
# Options, "Misc", "View replays".
shot replay-browser 2050 '1340 press UP\n1350 press ENTER\n1690 press DOWN\n1700 press DOWN\n1710 press ENTER\n1730 press DOWN\n1740 press ENTER\n'
# The hidden code 2 7 1 5 0 on the main menu starts Piracy; its first crash note, hit, leads
# to the credits a second later.
shot credits 4850 "$botplay"'2070 press TWO\n2080 press SEVEN\n2090 press ONE\n2100 press FIVE\n2110 press ZERO\n'
