/*
 * Derives step and beat from the song position each frame and calls beatHit directly from update.
 * stepHit is not on that path, so work placed there does not run by itself each step.
 */
#include "source/app/MusicBeatSubstate.h"

#include <cmath>

#include "source/controls/PlayerSettings.h"
#include "source/song/BeatClock.h"

void MusicBeatSubstate::construct() {
    lastBeat = 0;
    lastStep = 0;
    curStep = 0;
    curBeat = 0;
    FlxSubState::construct();
}

void MusicBeatSubstate::update(rt::Float elapsed) {
    rt::Int oldStep = curStep;
    updateCurStep();
    curBeat = rt::num::toInt(std::floor(curStep / 4.0));
    // Moving from step 11 to 12 calls beatHit with curBeat already 3; an unchanged step or step 0
    // calls nothing.
    if (oldStep != curStep && curStep > 0 && curStep % 4 == 0) beatHit();
    FlxSubState::update(elapsed);
}

void MusicBeatSubstate::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::beatHit() {}

// A position exactly on a tempo change still counts with the tempo before it.
void MusicBeatSubstate::updateCurStep() { curStep = beatclock::stepAtSongPosition(beatclock::Reached::StrictlyPast); }

rt::Ref<Controls> MusicBeatSubstate::get_controls() { return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr; }

RT_REGISTER(MusicBeatSubstate, "MusicBeatSubstate", zazovu::FlxSubState) {
    RT_FIELD(c, lastBeat);
    RT_FIELD(c, lastStep);
    RT_FIELD(c, curStep);
    RT_FIELD(c, curBeat);
    RT_COMPUTED_GET(c, controls);
    RT_METHOD(c, stepHit);
    RT_METHOD(c, beatHit);
    RT_METHOD(c, updateCurStep);
    RT_METHOD(c, get_controls);
}
