#include "source/song/BeatClock.h"

#include <cmath>

#include "source/song/Conductor.h"

rt::Int beatclock::stepAtSongPosition(Reached rule) {
    BPMChangeEvent change{0, 0, 0};
    const double position = Conductor::songPosition;
    // The whole map is walked: the last change that qualifies wins, even out of order.
    for (const auto& entry : Conductor::bpmChangeMap) {
        bool reached = rule == Reached::AtOrPast ? position >= entry.songTime : position > entry.songTime;
        if (reached) change = entry;
    }
    return rt::num::add(change.stepTime, rt::num::toInt(std::floor((position - change.songTime) / Conductor::stepCrochet)));
}
