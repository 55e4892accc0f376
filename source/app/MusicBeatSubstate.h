#pragma once
// The base of the game's sub-screens (pause, game over): the screen base's step and beat
// dispatch, counting a tempo change only once the song is past it.
#include "engine/FlxSubState.h"
class Controls;

class MusicBeatSubstate : public zazovu::FlxSubState {
    RT_CLASS(MusicBeatSubstate)
public:
    rt::Float lastBeat = 0;
    rt::Float lastStep = 0;
    rt::Int curStep = 0;
    rt::Int curBeat = 0;

    void construct();

    void update(rt::Float elapsed) override;
    void stepHit();
    virtual void beatHit();

    void updateCurStep();
    // Player one's controls; null until the title screen has made the players.
    rt::Ref<Controls> get_controls();
};
