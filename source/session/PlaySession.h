#pragma once
// The song session: what the menus choose before a play (the chart, the story week, its songs
// and difficulty, a replay to show) and what one play leaves for the next screen (the judgement
// counters, the misses, the score and accuracy, the story week's running score). The menus, the
// judge, the replay model, the results screen and the chart editor read it here without the play
// screen; the play screen's statics of the same names are these fields, so by name they read and
// write the same values.
//
// The values outlive every play screen and take their initial value once, at program start.
#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/List.h"
#include "runtime/Ref.h"

class Replay;
class Song;

class PlaySession {
public:
    PlaySession() = delete;

    // The stage key of the current (or last) play.
    static inline std::string curStage;
    // The chart to play; null until a menu chooses one.
    static inline rt::Ref<Song> SONG;
    static inline bool isStoryMode = false;
    static inline rt::Int storyWeek = 0;
    // The story week's songs still to play, in order; the end of each song removes its own.
    static inline rt::List<std::string> storyPlaylist = rt::newList<std::string>();
    // 0 easy, 1 normal, 2 hard.
    static inline rt::Int storyDifficulty = 1;
    static inline rt::Int weekSong = 0;
    static inline rt::Int weekScore = 0;
    // The judgements of the play; in story mode they add up over the week.
    static inline rt::Int shits = 0;
    static inline rt::Int bads = 0;
    static inline rt::Int goods = 0;
    static inline rt::Int sicks = 0;
    // The replay being recorded or shown.
    static inline rt::Ref<Replay> rep;
    // A replay is being played back.
    static inline bool loadRep = false;
    static inline rt::Ref<rt::Array> noteBools = std::make_shared<rt::Array>(rt::Array{false, false, false, false});
    static inline rt::Int misses = 0;
    // The misses and the score of every song of the story week so far.
    static inline rt::Int campaignMisses = 0;
    // The play measures the player's offset and returns to the options screen.
    static inline bool offsetTesting = false;
    static inline rt::Int campaignScore = 0;
    // The scale of the pixel stages' pictures.
    static inline rt::Float daPixelZoom = 6;
    static inline bool theFunne = true;
    static inline rt::Int repPresses = 0;
    static inline rt::Int repReleases = 0;
    static inline rt::Float timeCurrently = 0;
    static inline rt::Float timeCurrentlyR = 0;
    // The song's own timing offset in ms, from its offset file.
    static inline rt::Float songOffset = 0;
    // The highest combo of the play, counted after each hit has raised the combo.
    static inline rt::Int highestCombo = 0;
    static inline rt::Float songRate = 1.5;
    // The score and accuracy the last play ended with: the play screen leaves them at the end of
    // its song, where the results screen shows and saves them.
    static inline rt::Int playScore = 0;
    static inline rt::Float playAccuracy = 0;

    // A replay's playback is over: the next play is the player's own again, and records. Does
    // nothing after a play of the player's, whose replay stays for whoever reads it.
    static void endPlayback() {
        if (!loadRep) return;
        loadRep = false;
        rep = nullptr;
    }

    // The counts of a new play (the judgement counts add up over a story week).
    static void resetCounts() {
        misses = 0;
        highestCombo = 0;
        if (!isStoryMode) sicks = goods = bads = shits = 0;
    }
};
