#pragma once
#include <string>

#include "engine/FlxState.h"
#include "runtime/Reflect.h"

class Replay;
class Song;

// The play screen. Until the play screen proper exists this holds what the screens around it
// read and write: the song being played, its counts, and the replay being recorded or shown.
class PlayState : public zazovu::FlxState {
    RT_CLASS(PlayState)
public:
    static inline rt::Ref<Song> SONG;
    static inline rt::Int storyDifficulty = 1;
    static inline bool isStoryMode = false;
    static inline rt::Int storyWeek = 0;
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
    static inline bool loadRep = false;
    static inline rt::Ref<Replay> rep;
    // The running play screen; a raw link, since the state machine owns it.
    static inline PlayState* instance = nullptr;

    rt::Int songScore = 0;
    double accuracy = 0;

    void construct();
    void destroy() override;
};
