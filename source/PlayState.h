#pragma once
// The play screen's statics that the song data, judgement and score classes read and write.
// The screen itself is not built yet: this holds the song being played and the counts of the
// current play.
#include <string>

#include "engine/FlxState.h"

class Replay;
class Song;

class PlayState : public zazovu::FlxState {
    RT_CLASS(PlayState)
public:
    static inline rt::Ref<Song> SONG;
    static inline rt::Int storyDifficulty = 1;
    static inline bool isStoryMode = false;
    static inline rt::Int storyWeek = 0;
    static inline std::string curStage;
    static inline double daPixelZoom = 6;

    static inline rt::Int sicks = 0;
    static inline rt::Int goods = 0;
    static inline rt::Int bads = 0;
    static inline rt::Int shits = 0;
    static inline rt::Int misses = 0;
    // The misses and the score of every song of the story week so far.
    static inline rt::Int campaignMisses = 0;
    static inline rt::Int campaignScore = 0;
    // The highest combo of the play, counted after each hit has raised the combo.
    static inline rt::Int highestCombo = 0;

    // A replay is being played back.
    static inline bool loadRep = false;
    // The play measures the player's offset and returns to the options screen.
    static inline bool offsetTesting = false;
    // The replay being recorded or shown.
    static inline rt::Ref<Replay> rep;
    // The running play screen; a raw link, since the state machine owns it.
    static inline PlayState* instance = nullptr;

    rt::Int songScore = 0;
    double accuracy = 0;

    void construct();
    void destroy() override;

    // The counts of a new play (the judgement counts add up over a story week).
    static void resetCounts();
};
